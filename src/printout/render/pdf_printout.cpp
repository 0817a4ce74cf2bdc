#include "printout/render/pdf_printout.hpp"

#include <algorithm>

#include "printout/sheets/page_plan.hpp"

namespace kelto {
namespace {

const PrintedStream kBlank;

}  // namespace

PdfPrintout::PdfPrintout(const LabelLayout& layout, const std::string& path)
    : layout_(layout), file_(path), pdf_(file_, layout_) {}

void PdfPrintout::Write(std::string_view bytes) {
  printer_.Feed(bytes);
  Take(printer_.TakePrinted());
  EndFullPages(printer_.PaperFed());
}

void PdfPrintout::Close() {
  PrintedStream rest = printer_.Finish();
  Take(rest.chars);
  EndFullPages(rest.paperFed);
  int used = lastInked_ + 1;
  if (!layout_.IsSheet()) used = std::max(used, (rest.paperFed + kUnitsPerInch - 1) / kUnitsPerInch);
  if (used > first_) Emit(used - first_);
  if (pages_ == 0) AddPage({&kBlank, 0, 1});  // a printout always has a page, even a blank one
  pdf_.Finish();
}

// The characters come in paper order: one on a later page ends this one.
void PdfPrintout::Take(const std::vector<PrintedChar>& chars) {
  for (const PrintedChar& c : chars) {
    if (LabelOf(c) >= PageEnd()) EndFullPages(LabelOf(c) * kUnitsPerInch);
    if (LeavesInk(c)) lastInked_ = LabelOf(c);
    page_.chars.push_back(c);
  }
}

// Every page the paper has gone past is done.
void PdfPrintout::EndFullPages(int paperFed) {
  while (paperFed >= PageEnd() * kUnitsPerInch) {
    Emit(layout_.LabelsPerPage());
    page_.chars.clear();
    first_ = PageEnd();
  }
}

void PdfPrintout::Emit(int labelCount) {
  if (layout_.IsSheet() && lastInked_ < first_) {
    ++blankSheets_;
    return;
  }
  for (; blankSheets_ > 0; --blankSheets_) AddPage({&kBlank, 0, layout_.LabelsPerPage()});
  AddPage({&page_, first_, labelCount});
}

void PdfPrintout::AddPage(const PagePlan& page) {
  pdf_.Add(page);
  ++pages_;
}

}  // namespace kelto
