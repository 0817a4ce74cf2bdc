#include "printout/render/page_painter.hpp"

#include <string>

#include "text/cp437.hpp"
#include "printout/render/label_stock.hpp"
#include "printout/render/mono_font.hpp"

namespace kelto::printout::render {
namespace {

// The glyphs are one line of 6 lpi tall whatever the line spacing, with
// the baseline 4/5 of the way down.
constexpr double kEm = 1.0 / 6;
constexpr double kBaseline = 0.8 * kEm;
constexpr double kInk = 0.1;

void UseFont(cairo_t* cr) {
  cairo_set_font_face(cr, MonoFontFace());
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_source_rgb(cr, kInk, kInk, kInk);
}

void SetPitch(cairo_t* cr, int width) {
  cairo_matrix_t m;
  cairo_matrix_init(&m, printout::escp::Inches(width) / MonoFontAdvance(), 0, 0, kEm, 0, 0);
  cairo_set_font_matrix(cr, &m);
}

// Keeps the print of each sheet label inside its outline. The characters come
// in paper order, so each label's are together. A straight-edged label is a
// plain clip, the cheapest; a curved outline is slow to clip every character
// to, so its characters are drawn as one group and the group painted through
// the outline, one curved clip per label.
class CellClip {
 public:
  CellClip(cairo_t* cr, const printout::sheets::LabelLayout& layout)
      : cr_(cr),
        layout_(layout),
        curved_(layout.Shape() == printout::sheets::LabelShape::Ellipse || layout.CornerRadius() > 0) {}
  ~CellClip() { PaintLabel(); }
  // True when the state was renewed, the font matrix with it.
  bool Enter(int slot) {
    if (!layout_.IsSheet() || slot == slot_) return false;
    PaintLabel();
    cairo_save(cr_);
    slot_ = slot;
    if (curved_) {
      cairo_push_group(cr_);
    } else {
      AddLabelPath(cr_, layout_, slot);
      cairo_clip(cr_);
    }
    return true;
  }

 private:
  void PaintLabel() {
    if (slot_ < 0) return;
    if (curved_) {
      cairo_pop_group_to_source(cr_);
      AddLabelPath(cr_, layout_, slot_);
      cairo_clip(cr_);
      cairo_paint(cr_);
    }
    cairo_restore(cr_);
    slot_ = -1;
  }

  cairo_t* cr_;
  const printout::sheets::LabelLayout& layout_;
  bool curved_;
  int slot_ = -1;
};

// Characters side by side on one line at one pitch, drawn as one text:
// the font's advance is the pitch, so each lands where it was printed, and
// a page takes a call per word instead of one per character.
class TextRun {
 public:
  bool Extends(const printout::escp::PrintedChar& c) const {
    return length_ > 0 && c.y == first_.y && c.width == first_.width && c.x == first_.x + length_ * first_.width;
  }
  void Add(const printout::escp::PrintedChar& c) {
    if (length_++ == 0) first_ = c;
    text_ += text::Cp437ToUtf8(c.code);
  }
  // Drawn from the current point; the run is empty afterwards.
  void Show(cairo_t* cr) {
    if (length_ > 0) cairo_show_text(cr, text_.c_str());
    length_ = 0;
    text_.clear();
  }

 private:
  printout::escp::PrintedChar first_{};
  int length_ = 0;
  std::string text_;
};

void PaintText(cairo_t* cr, const printout::sheets::LabelLayout& layout, const printout::sheets::PagePlan& page) {
  UseFont(cr);
  CellClip clip(cr, layout);
  int width = 0;
  TextRun run;
  for (const printout::escp::PrintedChar& c : page.printout->chars) {
    int slot = printout::sheets::LabelOf(c) - page.firstLabel;
    if (slot < 0 || slot >= page.labelCount || !printout::sheets::LeavesInk(c)) continue;
    if (!run.Extends(c)) {
      run.Show(cr);
      if (clip.Enter(slot)) width = 0;
      if (c.width != width) SetPitch(cr, width = c.width);
      printout::sheets::Point origin = layout.PrintOrigin(slot);
      cairo_move_to(cr, origin.x + printout::escp::Inches(c.x),
                    origin.y + printout::escp::Inches(c.y % printout::escp::kUnitsPerInch) + kBaseline);
    }
    run.Add(c);
  }
  run.Show(cr);
}

}  // namespace

void PaintPage(cairo_t* cr, const printout::sheets::LabelLayout& layout, const printout::sheets::PagePlan& page) {
  cairo_save(cr);
  printout::sheets::Box paper = layout.Page(page.labelCount);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, paper.x, paper.y, paper.width, paper.height);
  cairo_fill_preserve(cr);
  cairo_clip(cr);  // the page reaches as far as the carriage
  DrawLabelStock(cr, layout, page.labelCount);
  PaintText(cr, layout, page);
  cairo_restore(cr);
}

}  // namespace kelto::printout::render
