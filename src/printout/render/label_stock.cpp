#include "printout/render/label_stock.hpp"

#include <algorithm>
#include <cmath>

namespace kelto::printout::render {
namespace {

constexpr double kLineWidth = 0.01;
constexpr double kFaint = 0.78;   // grey level of the stock's lines
constexpr double kPlaten = 0.94;  // grey level of the carriage's reach past the stock

void RoundedBox(cairo_t* cr, const printout::sheets::Box& b, double radius) {
  double r = std::min({radius, b.width / 2, b.height / 2});
  cairo_new_sub_path(cr);
  if (r <= 0) return cairo_rectangle(cr, b.x, b.y, b.width, b.height);
  cairo_arc(cr, b.x + b.width - r, b.y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, b.x + b.width - r, b.y + b.height - r, r, 0, M_PI / 2);
  cairo_arc(cr, b.x + r, b.y + b.height - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, b.x + r, b.y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void Ellipse(cairo_t* cr, const printout::sheets::Box& b) {
  cairo_save(cr);
  cairo_translate(cr, b.x + b.width / 2, b.y + b.height / 2);
  cairo_scale(cr, b.width / 2, b.height / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);  // the path stays; the line is stroked unscaled
}

// The perforation between a strip and the labels, and the strip's holes.
void DrawCarrier(cairo_t* cr, double strip_left, double perforation, double height) {
  double dash = 1.0 / 32;
  cairo_set_dash(cr, &dash, 1, 0);
  cairo_move_to(cr, perforation, 0);
  cairo_line_to(cr, perforation, height);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  for (double y = printout::sheets::kHolePitch / 2; y < height; y += printout::sheets::kHolePitch) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, strip_left + printout::sheets::kCarrierWidth / 2, y, printout::sheets::kHoleDiameter / 2, 0,
              2 * M_PI);
  }
  cairo_stroke(cr);
}

// The platen right of the stock, where print past the stock's edge lands,
// and the carrier strips on both sides of the labels.
void DrawContinuousStock(cairo_t* cr, const printout::sheets::LabelLayout& layout, int count) {
  printout::sheets::Box stock = layout.Stock(count);
  printout::sheets::Box page = layout.Page(count);
  cairo_set_source_rgb(cr, kPlaten, kPlaten, kPlaten);
  cairo_rectangle(cr, stock.width, 0, page.width - stock.width, page.height);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, kFaint, kFaint, kFaint);
  cairo_set_line_width(cr, kLineWidth);
  DrawCarrier(cr, 0, printout::sheets::kCarrierWidth, stock.height);
  DrawCarrier(cr, stock.width - printout::sheets::kCarrierWidth, stock.width - printout::sheets::kCarrierWidth,
              stock.height);
}

}  // namespace

void AddLabelPath(cairo_t* cr, const printout::sheets::LabelLayout& layout, int slot) {
  printout::sheets::Box label = layout.Label(slot);
  if (layout.Shape() == printout::sheets::LabelShape::Ellipse)
    Ellipse(cr, label);
  else
    RoundedBox(cr, label, layout.CornerRadius());
}

void DrawLabelStock(cairo_t* cr, const printout::sheets::LabelLayout& layout, int count) {
  if (!layout.OutlinesLabels()) return;
  cairo_save(cr);
  if (!layout.IsSheet()) DrawContinuousStock(cr, layout, count);
  cairo_set_source_rgb(cr, kFaint, kFaint, kFaint);
  cairo_set_line_width(cr, kLineWidth);
  // A sheet has all its labels, used or not.
  int labels = layout.IsSheet() ? layout.LabelsPerPage() : count;
  for (int slot = 0; slot < labels; ++slot) AddLabelPath(cr, layout, slot);
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace kelto::printout::render
