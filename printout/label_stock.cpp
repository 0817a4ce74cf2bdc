#include "printout/label_stock.hpp"

#include <cmath>

namespace kelto {
namespace {

constexpr double kLineWidth = 0.01;
constexpr double kCornerRadius = 1.0 / 16;
constexpr double kFaint = 0.78;  // grey level of the stock's lines
constexpr double kPlaten = 0.94;  // grey level of the carriage's reach past the stock

void RoundedBox(cairo_t* cr, const Box& b) {
  double r = kCornerRadius;
  cairo_new_sub_path(cr);
  cairo_arc(cr, b.x + b.width - r, b.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, b.x + b.width - r, b.y + b.height - r, r, 0, M_PI / 2);
  cairo_arc(cr, b.x + r, b.y + b.height - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// The perforation between a strip and the labels, and the strip's holes.
void DrawCarrier(cairo_t* cr, double strip_left, double perforation, double height) {
  double dash = 1.0 / 32;
  cairo_set_dash(cr, &dash, 1, 0);
  cairo_move_to(cr, perforation, 0);
  cairo_line_to(cr, perforation, height);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (double y = kHolePitch / 2; y < height; y += kHolePitch) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, strip_left + kCarrierWidth / 2, y, kHoleDiameter / 2, 0, 2 * M_PI);
  }
  cairo_stroke(cr);
}

}  // namespace

void DrawLabelStock(cairo_t* cr, const LabelLayout& layout, int count) {
  Box stock = layout.Stock(count);
  Box page = layout.Page(count);
  cairo_save(cr);
  // Print past the stock's right edge lands on the platen.
  cairo_set_source_rgb(cr, kPlaten, kPlaten, kPlaten);
  cairo_rectangle(cr, stock.width, 0, page.width - stock.width, page.height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, kFaint, kFaint, kFaint);
  cairo_set_line_width(cr, kLineWidth);
  DrawCarrier(cr, 0, kCarrierWidth, stock.height);
  DrawCarrier(cr, stock.width - kCarrierWidth, stock.width - kCarrierWidth, stock.height);
  for (int slot = 0; slot < count; ++slot) RoundedBox(cr, layout.Label(slot));
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace kelto
