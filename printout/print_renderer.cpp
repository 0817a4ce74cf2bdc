/*
 * Draws interpreted printouts into one file, a PDF or a single PNG. RenderToFile has them planned
 * into pages and picks the writer by the ending of the path. The PDF writer hands the pages over
 * one at a time, while the PNG writer stacks them top to bottom in one picture whose size it must
 * know beforehand.
 */
#include "printout/print_renderer.hpp"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <stdexcept>

#include "printout/output_file.hpp"
#include "printout/page_painter.hpp"
#include "printout/pdf_pages.hpp"

namespace kelto {
namespace {

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void WritePdf(const std::vector<PagePlan>& pages, const LabelLayout& layout, const std::string& path) {
  OutputFile out(path);
  PdfPages pdf(out, layout);
  for (const PagePlan& page : pages) pdf.Add(page);
  pdf.Finish();
}

// The picture is made before the file is opened: one too large for cairo
// leaves no empty file behind.
void WritePng(const std::vector<PagePlan>& pages, const LabelLayout& layout, const std::string& path) {
  // As wide as the widest page and as high as all together: continuous pages of 11 and 3 labels
  // make 14 inches.
  double width = 0, height = 0;
  for (const PagePlan& page : pages) {
    width = std::max(width, layout.Page(page.labelCount).width);
    height += layout.Page(page.labelCount).height;
  }
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(width * kPngDotsPerInch + 0.5),
                                             static_cast<int>(height * kPngDotsPerInch + 0.5)),
                  cairo_surface_destroy);
  // Cairo reports a failed creation through the surface's status, not by a null pointer.
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("the pages make a picture too large for one PNG; draw them into a PDF");
  OutputFile out(path);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  // A new RGB24 surface is black, so the white paper is painted first.
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), kPngDotsPerInch, kPngDotsPerInch);
  for (const PagePlan& page : pages) {
    PaintPage(cr.get(), layout, page);
    // After the scale above this moves in inches, to the top of the next page.
    cairo_translate(cr.get(), 0, layout.Page(page.labelCount).height);
  }
  cr.reset();
  out.Finish(cairo_surface_write_to_png_stream(surface.get(), &OutputFile::Write, &out));
}

}  // namespace

std::optional<ImageFormat> FormatOfPath(std::string_view path) {
  auto ends_with = [path](std::string_view ending) {
    // The strict > refuses a path that is just .pdf; setting bit 0x20 turns P (0x50) into p (0x70)
    // and leaves the dot alone.
    return path.size() > ending.size() &&
           std::equal(ending.begin(), ending.end(), path.end() - ending.size(),
                      [](char a, char b) { return a == (b | 0x20); });
  };
  if (ends_with(".pdf")) return ImageFormat::Pdf;
  if (ends_with(".png")) return ImageFormat::Png;
  return std::nullopt;
}

void RenderToFile(const std::vector<PrintedStream>& printouts, const LabelLayout& layout, const std::string& path) {
  std::vector<PagePlan> pages = PlanPages(printouts, layout);
  if (pages.empty()) throw std::invalid_argument("no printout to render");
  if (FormatOfPath(path) == ImageFormat::Png) WritePng(pages, layout, path);
  else WritePdf(pages, layout, path);
}

}  // namespace kelto
