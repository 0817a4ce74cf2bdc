/*
 * Plans the pages of a set of printouts and draws them into one file, as a PDF or a PNG. Both
 * writers go through the same page painter and differ in how pages are laid down: the PDF takes
 * them one by one, while the PNG needs the size of every page first.
 */
#include "printout/render/print_renderer.hpp"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "printout/render/output_file.hpp"
#include "printout/render/page_painter.hpp"
#include "printout/render/pdf_pages.hpp"
#include "printout/render/png_pages.hpp"

namespace kelto::printout::render {
namespace {

void WritePdf(const std::vector<printout::sheets::PagePlan>& pages, const printout::sheets::LabelLayout& layout,
              const std::string& path) {
  // Declared before pdf and so destroyed after it: when a page throws, destroying the unfinished
  // surface can still write through out.
  OutputFile out(path);
  PdfPages pdf(out, layout);
  for (const printout::sheets::PagePlan& page : pages) pdf.Add(page);
  pdf.Finish();
}

void WritePng(const std::vector<printout::sheets::PagePlan>& pages, const printout::sheets::LabelLayout& layout,
              const std::string& path) {
  std::vector<printout::sheets::Box> papers;
  // PaintPage asks the layout for the same box, so papers[i] is the area that pages[i] fills.
  for (const printout::sheets::PagePlan& page : pages) papers.push_back(layout.Page(page.labelCount));
  WritePngPages(
      papers, [&](cairo_t* cr, std::size_t i) { PaintPage(cr, layout, pages[i]); }, path);
}

}  // namespace

void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path) {
  RenderToFile(printouts, layout, path, FormatOfPath(path).value_or(ImageFormat::Pdf));
}

void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format) {
  std::vector<printout::sheets::PagePlan> pages = printout::sheets::PlanPages(printouts, layout);
  // Thrown before an OutputFile exists, so whatever is at path stays untouched.
  if (pages.empty()) throw std::invalid_argument("no printout to render");
  if (format == ImageFormat::Png)
    WritePng(pages, layout, path);
  else
    WritePdf(pages, layout, path);
}

}  // namespace kelto::printout::render
