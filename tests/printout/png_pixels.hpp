#pragma once
// A rendered PNG read back, to ask whether there is ink at a place given in
// inches from the picture's top left.

#include <cairo.h>
#include <string>

namespace kelto::test {

class PngPixels {
 public:
  PngPixels(const std::string& path, double dots_per_inch);
  ~PngPixels();
  PngPixels(const PngPixels&) = delete;
  PngPixels& operator=(const PngPixels&) = delete;

  bool Loaded() const;
  double WidthInches() const;
  double HeightInches() const;
  // The share of dark pixels in the box (0 to 1).
  double Ink(double x, double y, double width, double height) const;
  // The share of pixels that are not white: ink, or the faint lines of the stock.
  double Marked(double x, double y, double width, double height) const;

 private:
  double Share(double x, double y, double width, double height, int below) const;

  cairo_surface_t* surface_;
  double dpi_;
};

}  // namespace kelto::test
