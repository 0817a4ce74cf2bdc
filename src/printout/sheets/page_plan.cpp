/*
 * Splits printouts into pages: LabelsUsed finds how many labels each one takes, and PlanPages cuts
 * that count into runs of at most a page. Every printout starts on a new page.
 */
#include "printout/sheets/page_plan.hpp"

#include <algorithm>

namespace kelto::printout::sheets {
namespace {

int LabelsUsed(const printout::escp::PrintedStream& printout, const LabelLayout& layout) {
  int used = 0;
  // The last label with ink decides, so blank labels before it count too.
  for (const printout::escp::PrintedChar& c : printout.chars)
    if (LeavesInk(c)) used = std::max(used, LabelOf(c) + 1);
  // Continuous stock also counts the paper fed, rounded up: one unit past an inch makes two
  // labels.
  if (!layout.IsSheet())
    used = std::max(used, (printout.paperFed + printout::escp::kUnitsPerInch - 1) / printout::escp::kUnitsPerInch);
  // A printout without ink or feed still gets one page.
  return std::max(used, 1);
}

}  // namespace

bool LeavesInk(const printout::escp::PrintedChar& c) { return c.code != ' ' && c.code != 255; }

std::vector<PagePlan> PlanPages(const std::vector<printout::escp::PrintedStream>& printouts,
                                const LabelLayout& layout) {
  std::vector<PagePlan> pages;
  for (const printout::escp::PrintedStream& printout : printouts) {
    int used = LabelsUsed(printout, layout);
    // With 10 labels a page, 25 used give pages of 10, 10 and 5. The plan points into printouts,
    // which must outlive it.
    for (int first = 0; first < used; first += layout.LabelsPerPage())
      pages.push_back({&printout, first, std::min(layout.LabelsPerPage(), used - first)});
  }
  return pages;
}

}  // namespace kelto::printout::sheets
