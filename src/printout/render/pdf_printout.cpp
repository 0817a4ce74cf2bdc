/*
 * Feeds printer bytes to an interpreter and cuts the characters it returns into pages, drawing
 * each one as soon as the paper has passed its end. Sheets without ink are only counted, and reach
 * the PDF when a later sheet has ink. Close must come last, as it flushes the interpreter and ends
 * the file.
 */
#include "printout/render/pdf_printout.hpp"

#include <algorithm>

#include "printout/sheets/page_plan.hpp"

namespace kelto::printout::render {
namespace {

const printout::escp::PrintedStream kBlank;

}  // namespace

PdfPrintout::PdfPrintout(const printout::sheets::LabelLayout& layout, const std::string& path)
    : layout_(layout), file_(path), pdf_(file_, layout_) {}

void PdfPrintout::Write(std::string_view bytes) {
  printer_.Feed(bytes);
  // Characters are taken before the paper position ends pages, or a page would be drawn without
  // its last ones.
  Take(printer_.TakePrinted());
  EndFullPages(printer_.PaperFed());
}

void PdfPrintout::Close() {
  printout::escp::PrintedStream rest = printer_.Finish();
  Take(rest.chars);
  EndFullPages(rest.paperFed);
  int used = lastInked_ + 1;
  if (!layout_.IsSheet())
    used = std::max(used, (rest.paperFed + printout::escp::kUnitsPerInch - 1) / printout::escp::kUnitsPerInch);
  // On sheets this holds only when the page under way has ink, so blank sheets at the end are
  // dropped.
  if (used > first_) Emit(used - first_);
  if (pages_ == 0) AddPage({&kBlank, 0, 1});  // a printout always has a page, even a blank one
  pdf_.Finish();
}

// The characters come in paper order: one on a later page ends this one.
void PdfPrintout::Take(const std::vector<printout::escp::PrintedChar>& chars) {
  for (const printout::escp::PrintedChar& c : chars) {
    if (printout::sheets::LabelOf(c) >= PageEnd())
      EndFullPages(printout::sheets::LabelOf(c) * printout::escp::kUnitsPerInch);
    if (printout::sheets::LeavesInk(c)) lastInked_ = printout::sheets::LabelOf(c);
    page_.chars.push_back(c);
  }
}

// Every page the paper has gone past is done.
void PdfPrintout::EndFullPages(int paperFed) {
  // With 10 labels a page and first_ at 0, paper fed to the start of label 25 ends two pages and
  // leaves first_ at 20.
  while (paperFed >= PageEnd() * printout::escp::kUnitsPerInch) {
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
  // The held-back sheets go first, to keep the paper's order.
  for (; blankSheets_ > 0; --blankSheets_) AddPage({&kBlank, 0, layout_.LabelsPerPage()});
  AddPage({&page_, first_, labelCount});
}

void PdfPrintout::AddPage(const printout::sheets::PagePlan& page) {
  pdf_.Add(page);
  ++pages_;
}

}  // namespace kelto::printout::render
