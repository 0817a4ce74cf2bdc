/*
 * Loads a PNG through cairo and measures how much of a box is darker than a given level. Boxes
 * come in inches and are turned into pixels by the resolution given at construction, so that has
 * to be the one the picture was drawn at. Both questions about ink use the same pixel count and
 * differ only in the level.
 */
#include "png_pixels.hpp"

#include <algorithm>
#include <cstdint>

namespace kelto::test {
namespace {

constexpr int kDark = 96;    // of 255, in every channel
constexpr int kWhite = 250;  // and at least this in one

}  // namespace

// On a failed load cairo still returns a surface, one in an error state, so Loaded can ask it and
// the destructor can release it.
PngPixels::PngPixels(const std::string& path, double dots_per_inch)
    : surface_(cairo_image_surface_create_from_png(path.c_str())), dpi_(dots_per_inch) {}

PngPixels::~PngPixels() { cairo_surface_destroy(surface_); }

bool PngPixels::Loaded() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }

double PngPixels::WidthInches() const { return cairo_image_surface_get_width(surface_) / dpi_; }

double PngPixels::HeightInches() const { return cairo_image_surface_get_height(surface_) / dpi_; }

double PngPixels::Ink(double x, double y, double width, double height) const {
  return Share(x, y, width, height, kDark);
}

double PngPixels::Marked(double x, double y, double width, double height) const {
  return Share(x, y, width, height, kWhite);
}

// The share of pixels whose every channel is below the level.
double PngPixels::Share(double x, double y, double width, double height, int below) const {
  // Cairo asks for a flush before the pixels are read directly.
  cairo_surface_flush(surface_);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  int stride = cairo_image_surface_get_stride(surface_);
  // Boxes are cut to the picture. At 72 dots per inch, x 0.5 and width 1 give columns 36 to 107.
  int x0 = std::max(0, static_cast<int>(x * dpi_));
  int y0 = std::max(0, static_cast<int>(y * dpi_));
  int x1 = std::min(cairo_image_surface_get_width(surface_), static_cast<int>((x + width) * dpi_));
  int y1 = std::min(cairo_image_surface_get_height(surface_), static_cast<int>((y + height) * dpi_));
  int dark = 0, all = 0;
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(data + py * stride + 4 * px);
      int r = (pixel >> 16) & 0xff, g = (pixel >> 8) & 0xff, b = pixel & 0xff;
      // If the brightest channel is below the level, the others are too.
      dark += std::max({r, g, b}) < below;
      ++all;
    }
  }
  // A box wholly outside the picture has no pixels and counts as 0.
  return all ? static_cast<double>(dark) / all : 0;
}

}  // namespace kelto::test
