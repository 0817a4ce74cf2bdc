#include "printout/sheets/page_plan.hpp"

#include <algorithm>

namespace kelto {
namespace {

int LabelsUsed(const PrintedStream& printout, const LabelLayout& layout) {
  int used = 0;
  for (const PrintedChar& c : printout.chars)
    if (LeavesInk(c)) used = std::max(used, LabelOf(c) + 1);
  if (!layout.IsSheet()) used = std::max(used, (printout.paperFed + kUnitsPerInch - 1) / kUnitsPerInch);
  return std::max(used, 1);
}

}  // namespace

bool LeavesInk(const PrintedChar& c) { return c.code != ' ' && c.code != 255; }

std::vector<PagePlan> PlanPages(const std::vector<PrintedStream>& printouts, const LabelLayout& layout) {
  std::vector<PagePlan> pages;
  for (const PrintedStream& printout : printouts) {
    int used = LabelsUsed(printout, layout);
    for (int first = 0; first < used; first += layout.LabelsPerPage())
      pages.push_back({&printout, first, std::min(layout.LabelsPerPage(), used - first)});
  }
  return pages;
}

}  // namespace kelto
