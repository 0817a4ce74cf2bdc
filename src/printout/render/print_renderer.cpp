#include "printout/render/print_renderer.hpp"

#include <algorithm>
#include <cairo.h>
#include <memory>
#include <stdexcept>
#include <string>

#include "printout/render/output_file.hpp"
#include "printout/render/page_painter.hpp"
#include "printout/render/pdf_pages.hpp"

namespace kelto::printout::render {
namespace {

// The most rows (and columns) a cairo image can have.
constexpr int kMaxPngDots = 32767;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

void WritePdf(const std::vector<printout::sheets::PagePlan>& pages, const printout::sheets::LabelLayout& layout,
              const std::string& path) {
  OutputFile out(path);
  PdfPages pdf(out, layout);
  for (const printout::sheets::PagePlan& page : pages) pdf.Add(page);
  pdf.Finish();
}

struct Dots {
  long width, height;
};

// The picture's size: the widest page across, the pages one below the other.
Dots PngSize(const std::vector<printout::sheets::PagePlan>& pages, const printout::sheets::LabelLayout& layout) {
  double width = 0, height = 0;
  for (const printout::sheets::PagePlan& page : pages) {
    width = std::max(width, layout.Page(page.labelCount).width);
    height += layout.Page(page.labelCount).height;
  }
  return {static_cast<long>(width * kPngDotsPerInch + 0.5), static_cast<long>(height * kPngDotsPerInch + 0.5)};
}

// Before the file is touched: a picture too large to draw is refused with
// the reason, and the file is not made.
void CheckPngSize(const Dots& size, const std::string& path) {
  if (size.width <= kMaxPngDots && size.height <= kMaxPngDots) return;
  throw std::runtime_error(path + " would be " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                           " dots, more than the " + std::to_string(kMaxPngDots) +
                           " a picture can have across or down; render it to a .pdf instead");
}

void WritePng(const std::vector<printout::sheets::PagePlan>& pages, const printout::sheets::LabelLayout& layout,
              const std::string& path) {
  Dots size = PngSize(pages, layout);
  CheckPngSize(size, path);
  Surface surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(size.width), static_cast<int>(size.height)),
      cairo_surface_destroy);
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(cairo_status_to_string(cairo_surface_status(surface.get())));
  OutputFile out(path);
  Context cr(cairo_create(surface.get()), cairo_destroy);
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), kPngDotsPerInch, kPngDotsPerInch);
  for (const printout::sheets::PagePlan& page : pages) {
    PaintPage(cr.get(), layout, page);
    cairo_translate(cr.get(), 0, layout.Page(page.labelCount).height);
  }
  cr.reset();
  out.Finish(cairo_surface_write_to_png_stream(surface.get(), &OutputFile::Write, &out));
}

}  // namespace

std::optional<ImageFormat> FormatOfPath(std::string_view path) {
  auto ends_with = [path](std::string_view ending) {
    return path.size() > ending.size() && std::equal(ending.begin(), ending.end(), path.end() - ending.size(),
                                                     [](char a, char b) { return a == (b | 0x20); });
  };
  if (ends_with(".pdf")) return ImageFormat::Pdf;
  if (ends_with(".png")) return ImageFormat::Png;
  return std::nullopt;
}

void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path) {
  RenderToFile(printouts, layout, path, FormatOfPath(path).value_or(ImageFormat::Pdf));
}

void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format) {
  std::vector<printout::sheets::PagePlan> pages = printout::sheets::PlanPages(printouts, layout);
  if (pages.empty()) throw std::invalid_argument("no printout to render");
  if (format == ImageFormat::Png)
    WritePng(pages, layout, path);
  else
    WritePdf(pages, layout, path);
}

}  // namespace kelto::printout::render
