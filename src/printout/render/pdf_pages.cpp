/*
 * Streams a PDF through cairo into an OutputFile, with the context scaled so that painters work in
 * inches. Pages are added in order, then Finish ends the document before the file.
 */
#include "printout/render/pdf_pages.hpp"

#include <cairo-pdf.h>

#include "printout/render/page_painter.hpp"

namespace kelto::printout::render {
namespace {

constexpr double kPointsPerInch = 72;

}  // namespace

// Each page sets its own size before anything is drawn on it.
PdfPages::PdfPages(OutputFile& out, const printout::sheets::LabelLayout& layout)
    : out_(out),
      layout_(layout),
      surface_(cairo_pdf_surface_create_for_stream(&OutputFile::Write, &out, kPointsPerInch, kPointsPerInch)),
      cr_(cairo_create(surface_)) {
  cairo_scale(cr_, kPointsPerInch, kPointsPerInch);
}

PdfPages::~PdfPages() {
  if (cr_) cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

void PdfPages::Add(const printout::sheets::PagePlan& page) {
  Add(layout_.Page(page.labelCount), [&](cairo_t* cr) { PaintPage(cr, layout_, page); });
}

void PdfPages::Add(const printout::sheets::Box& paper, const std::function<void(cairo_t*)>& paint) {
  // Surface sizes are in points, untouched by the context's scale: 4 by 6 inches becomes 288 by
  // 432.
  cairo_pdf_surface_set_size(surface_, paper.width * kPointsPerInch, paper.height * kPointsPerInch);
  paint(cr_);
  cairo_show_page(cr_);
}

void PdfPages::Finish() {
  // Null keeps the destructor from destroying the context twice.
  cairo_destroy(cr_);
  cr_ = nullptr;
  // Finishing the surface still writes the end of the PDF, so its status is read afterwards.
  cairo_surface_finish(surface_);
  out_.Finish(cairo_surface_status(surface_));
}

}  // namespace kelto::printout::render
