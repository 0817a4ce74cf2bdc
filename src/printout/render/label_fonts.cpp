/*
 * Splits UTF-8 text into runs by font and measures those runs. One Fonts object, built on first
 * use, holds fontconfig's sorted patterns and caches the face picked for each character, the
 * loaded faces and a size 1 font per face. ShapeLine asks it for faces and LineWidth measures with
 * its size 1 fonts. The face pointers in the runs belong to it, so callers must not free them.
 */
#include "printout/render/label_fonts.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "text/utf8.hpp"

namespace kelto::printout::render {
namespace {

constexpr const char* kFamily = "DejaVu Sans";

cairo_font_options_t* LabelFontOptions() {
  static cairo_font_options_t* options = [] {
    cairo_font_options_t* o = cairo_font_options_create();
    // With metrics unhinted, widths are not rounded to whole device units, so a width measured at
    // size 1 can be multiplied by the type size.
    cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
    return o;
  }();
  return options;
}

// The installed fonts in the order fontconfig falls back through from
// DejaVu Sans, which is asked first whatever the order says.
class Fonts {
 public:
  Fonts() {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcFontSet* sorted = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; sorted && i < sorted->nfont; ++i)
      fonts_.push_back(FcFontRenderPrepare(nullptr, pattern, sorted->fonts[i]));
    if (sorted) FcFontSetDestroy(sorted);
    FcPatternDestroy(pattern);
    auto primary = std::find_if(fonts_.begin(), fonts_.end(), IsPrimary);
    if (primary == fonts_.end())
      throw std::runtime_error("font DejaVu Sans not found (Debian package fonts-dejavu-core)");
    // Brings the primary to the front and keeps the others in order: A, B, DejaVu Sans, C becomes
    // DejaVu Sans, A, B, C.
    std::rotate(fonts_.begin(), primary, primary + 1);
    faces_.assign(fonts_.size(), nullptr);
  }
  ~Fonts() {
    for (auto& [face, font] : unit_) cairo_scaled_font_destroy(font);
    for (cairo_font_face_t* face : faces_)
      if (face) cairo_font_face_destroy(face);
    for (FcPattern* font : fonts_) FcPatternDestroy(font);
    // The configuration fontconfig loaded for the look-ups, freed with the
    // rest at the end of the process.
    FcFini();
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The first font with ch, or none.
  cairo_font_face_t* FaceFor(char32_t ch) {
    // A character without a font is remembered too, as null, so the search through the fonts runs
    // once per character.
    auto [at, added] = chosen_.try_emplace(ch, nullptr);
    if (!added) return at->second;
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      FcCharSet* set = nullptr;
      if (FcPatternGetCharSet(fonts_[i], FC_CHARSET, 0, &set) == FcResultMatch && FcCharSetHasChar(set, ch))
        return at->second = Face(i);
    }
    return nullptr;
  }

  // True only when face is the one FaceFor picks, not whenever it has a glyph for ch: a Latin
  // letter after a Han run goes back to DejaVu Sans.
  bool Has(cairo_font_face_t* face, char32_t ch) { return face && FaceFor(ch) == face; }

  cairo_scaled_font_t* UnitFont(cairo_font_face_t* face) {
    auto [at, added] = unit_.try_emplace(face, nullptr);
    if (added) {
      cairo_matrix_t identity;
      cairo_matrix_init_identity(&identity);
      at->second = cairo_scaled_font_create(face, &identity, &identity, LabelFontOptions());
    }
    return at->second;
  }

 private:
  static bool IsPrimary(FcPattern* font) {
    FcChar8* family = nullptr;
    return FcPatternGetString(font, FC_FAMILY, 0, &family) == FcResultMatch &&
           std::string_view(reinterpret_cast<char*>(family)) == kFamily;
  }

  cairo_font_face_t* Face(std::size_t i) {
    if (!faces_[i]) faces_[i] = cairo_ft_font_face_create_for_pattern(fonts_[i]);
    return faces_[i];
  }

  std::vector<FcPattern*> fonts_;
  std::vector<cairo_font_face_t*> faces_;
  std::map<char32_t, cairo_font_face_t*> chosen_;
  std::map<cairo_font_face_t*, cairo_scaled_font_t*> unit_;
};

Fonts& TheFonts() {
  static Fonts fonts;
  return fonts;
}

}  // namespace

ShapedLine ShapeLine(std::string_view utf8) {
  Fonts& fonts = TheFonts();
  ShapedLine line;
  // NextCodePoint moves i on, so the loop has no step of its own.
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = text::NextCodePoint(utf8, i);
    if (ch < U' ' || ch == 0x7f) continue;  // a control draws nothing
    if (!line.runs.empty() && fonts.Has(line.runs.back().face, ch)) {
      text::AppendUtf8(line.runs.back().text, ch);
      continue;
    }
    cairo_font_face_t* face = fonts.FaceFor(ch);
    if (!face) {
      // The last run stays open, so the text after the gap can still join it.
      line.missing += ch;
      continue;
    }
    line.runs.push_back({face, {}});
    text::AppendUtf8(line.runs.back().text, ch);
  }
  return line;
}

double LineWidth(const std::vector<FontRun>& runs) {
  double x = 0, reach = 0;
  for (const FontRun& run : runs) {
    cairo_text_extents_t e;
    cairo_scaled_font_text_extents(TheFonts().UnitFont(run.face), run.text.c_str(), &e);
    // Ink can pass the advance, and a trailing blank has an advance but no ink, so the further of
    // the two counts. With advance 0.6 and ink to 0.65 the reach is 0.65, yet the next run starts
    // at 0.6.
    reach = std::max(reach, x + std::max(e.x_advance, e.x_bearing + e.width));
    x += e.x_advance;
  }
  return reach;
}

std::size_t CharacterCount(const std::vector<FontRun>& runs) {
  std::size_t count = 0;
  for (const FontRun& run : runs)
    for (std::size_t i = 0; i < run.text.size();) text::NextCodePoint(run.text, i), ++count;
  return count;
}

std::vector<FontRun> FirstCharacters(const std::vector<FontRun>& runs, std::size_t count) {
  std::vector<FontRun> kept;
  for (const FontRun& run : runs) {
    // The count runs down across the runs: 3 characters of "ab" and "cd" give "ab" and "c".
    // Stopping at 0 keeps empty runs out of the result.
    if (count == 0) break;
    std::size_t i = 0;
    for (; i < run.text.size() && count > 0; --count) text::NextCodePoint(run.text, i);
    kept.push_back({run.face, run.text.substr(0, i)});
  }
  return kept;
}

void UseLabelFontOptions(cairo_t* cr) { cairo_set_font_options(cr, LabelFontOptions()); }

}  // namespace kelto::printout::render
