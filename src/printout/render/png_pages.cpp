#include "printout/render/png_pages.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "printout/render/output_file.hpp"

namespace kelto::printout::render {
namespace {

// The most rows (and columns) a cairo image can have.
constexpr int kMaxPngDots = 32767;

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

struct Dots {
  long width, height;
};

// The picture's size: the widest page across, the pages one below the other.
Dots PngSize(const std::vector<printout::sheets::Box>& papers) {
  double width = 0, height = 0;
  for (const printout::sheets::Box& paper : papers) {
    width = std::max(width, paper.width);
    height += paper.height;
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

}  // namespace

void WritePngPages(const std::vector<printout::sheets::Box>& papers,
                   const std::function<void(cairo_t*, std::size_t)>& paint, const std::string& path) {
  Dots size = PngSize(papers);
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
  for (std::size_t i = 0; i < papers.size(); ++i) {
    paint(cr.get(), i);
    cairo_translate(cr.get(), 0, papers[i].height);
  }
  cr.reset();
  out.Finish(cairo_surface_write_to_png_stream(surface.get(), &OutputFile::Write, &out));
}

}  // namespace kelto::printout::render
