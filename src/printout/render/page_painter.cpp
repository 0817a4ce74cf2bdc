#include "printout/render/page_painter.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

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

// Where each code page 437 glyph's ink lies, in ems from its origin on the
// baseline across one advance: a character's cell says too little, since
// most glyphs keep well inside it and some reach past it.
struct GlyphInk {
  double left, top, right, bottom;
};

const std::array<GlyphInk, 256>& GlyphInks() {
  static const std::array<GlyphInk, 256> inks = [] {
    std::array<GlyphInk, 256> table{};
    cairo_matrix_t em, device;
    cairo_matrix_init_scale(&em, 1 / MonoFontAdvance(), 1);
    cairo_matrix_init_identity(&device);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(MonoFontFace(), &em, &device, options);
    for (int code = 0; code < 256; ++code) {
      cairo_text_extents_t e;
      cairo_scaled_font_text_extents(font, std::string(text::Cp437ToUtf8(static_cast<std::uint8_t>(code))).c_str(), &e);
      table[static_cast<std::size_t>(code)] = {e.x_bearing, e.y_bearing, e.x_bearing + e.width, e.y_bearing + e.height};
    }
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    return table;
  }();
  return inks;
}

// Whether the print of the label in slot, whose characters are together
// from the first of chars on, reaches past the area inside its outline's
// curve.
bool ReachesTheCurve(const printout::sheets::LabelLayout& layout, int slot, int firstLabel,
                     std::span<const printout::escp::PrintedChar> chars) {
  printout::sheets::Point origin = layout.PrintOrigin(slot);
  printout::sheets::Box area = layout.TextArea(slot);
  for (const printout::escp::PrintedChar& c : chars) {
    if (printout::sheets::LabelOf(c) - firstLabel != slot) return false;
    if (!printout::sheets::LeavesInk(c)) continue;
    const GlyphInk& ink = GlyphInks()[c.code];
    double x = origin.x + printout::escp::Inches(c.x), width = printout::escp::Inches(c.width);
    double baseline = origin.y + printout::escp::Inches(c.y % printout::escp::kUnitsPerInch) + kBaseline;
    if (x + ink.left * width < area.x || x + ink.right * width > area.x + area.width ||
        baseline + ink.top * kEm < area.y || baseline + ink.bottom * kEm > area.y + area.height)
      return true;
  }
  return false;
}

// Keeps the print of each sheet label inside its outline. The characters come
// in paper order, so each label's are together. A straight-edged label is a
// plain clip, the cheapest; a curved outline is slow to clip every character
// to, so the characters of a label whose print reaches its curve are drawn
// as one group and the group painted through the outline, and those of a
// label whose print keeps inside the curve are not clipped at all.
class CellClip {
 public:
  CellClip(cairo_t* cr, const printout::sheets::LabelLayout& layout, int firstLabel)
      : cr_(cr),
        layout_(layout),
        curved_(layout.Shape() == printout::sheets::LabelShape::Ellipse || layout.CornerRadius() > 0),
        firstLabel_(firstLabel) {}
  ~CellClip() { PaintLabel(); }
  // The label's characters are rest's first ones. True when the state was
  // renewed, the font matrix with it.
  bool Enter(int slot, std::span<const printout::escp::PrintedChar> rest) {
    if (!layout_.IsSheet() || slot == slot_) return false;
    PaintLabel();
    cairo_save(cr_);
    slot_ = slot;
    grouped_ = curved_ && ReachesTheCurve(layout_, slot, firstLabel_, rest);
    if (grouped_) {
      cairo_push_group(cr_);
    } else if (!curved_) {
      AddLabelPath(cr_, layout_, slot);
      cairo_clip(cr_);
    }
    return true;
  }

 private:
  void PaintLabel() {
    if (slot_ < 0) return;
    if (grouped_) {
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
  int firstLabel_;
  bool grouped_ = false;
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

// The characters of the page's labels. The paper only moves on, so the
// printout's characters are in the order of their labels, and a page of a
// long printout is found without going through all of it.
std::span<const printout::escp::PrintedChar> PageChars(const printout::sheets::PagePlan& page) {
  const std::vector<printout::escp::PrintedChar>& all = page.printout->chars;
  auto before = [](int label) {
    return [label](const printout::escp::PrintedChar& c) { return printout::sheets::LabelOf(c) < label; };
  };
  auto first = std::partition_point(all.begin(), all.end(), before(page.firstLabel));
  auto last = std::partition_point(first, all.end(), before(page.firstLabel + page.labelCount));
  return {first, last};
}

void PaintText(cairo_t* cr, const printout::sheets::LabelLayout& layout, const printout::sheets::PagePlan& page) {
  UseFont(cr);
  CellClip clip(cr, layout, page.firstLabel);
  int width = 0;
  TextRun run;
  std::span<const printout::escp::PrintedChar> chars = PageChars(page);
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const printout::escp::PrintedChar& c = chars[i];
    int slot = printout::sheets::LabelOf(c) - page.firstLabel;
    if (!printout::sheets::LeavesInk(c)) continue;
    if (!run.Extends(c)) {
      run.Show(cr);
      if (clip.Enter(slot, chars.subspan(i))) width = 0;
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
