/*
 * Finds, loads and measures one monospaced typeface. MonoFontAdvance measures the face from
 * MonoFontFace, which loads the file MonoFontFile finds; face and advance are worked out on first
 * use and kept for the process. A failed load throws and leaves no face stored, so the next call
 * tries again.
 */
#include "printout/render/mono_font.hpp"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdexcept>
#include <unistd.h>

namespace kelto::printout::render {
namespace {

constexpr const char* kDebianPath = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kFamily = "DejaVu Sans Mono";

// The file fontconfig holds for the family, when it really is that family.
std::string AskFontconfig() {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file;
  FcChar8* family = nullptr;
  FcChar8* path = nullptr;
  // FcFontMatch gives the nearest font when the family is absent, so the name is compared. The
  // path lies in match's memory and has to be copied to file before match is destroyed.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string(reinterpret_cast<char*>(family)) == kFamily &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

cairo_font_face_t* LoadFace() {
  std::string file = MonoFontFile();
  if (file.empty()) throw std::runtime_error("font DejaVu Sans Mono not found (Debian package fonts-dejavu-core)");
  static FT_Library library = nullptr;
  if (!library && FT_Init_FreeType(&library) != 0) throw std::runtime_error("FreeType cannot start");
  FT_Face face = nullptr;
  if (FT_New_Face(library, file.c_str(), 0, &face) != 0) throw std::runtime_error("cannot load font " + file);
  cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(face, 0);
  // The FreeType face lives exactly as long as cairo's face.
  static const cairo_user_data_key_t kKey{};
  // cairo can hold its own references to the face, so FreeType's is released when cairo drops the
  // last one. The key works by its address, which is why it is static.
  cairo_font_face_set_user_data(cairo_face, &kKey, face, [](void* f) { FT_Done_Face(static_cast<FT_Face>(f)); });
  return cairo_face;
}

}  // namespace

std::string MonoFontFile() {
  if (::access(kDebianPath, R_OK) == 0) return kDebianPath;
  return AskFontconfig();
}

cairo_font_face_t* MonoFontFace() {
  static cairo_font_face_t* face = LoadFace();
  return face;
}

double MonoFontAdvance() {
  static const double advance = [] {
    cairo_matrix_t em, device;
    cairo_matrix_init_identity(&em);
    cairo_matrix_init_identity(&device);
    cairo_font_options_t* options = cairo_font_options_create();
    // Size 1 is one device unit here, and hinted metrics would round the advance to a whole unit.
    // One letter is enough, since a monospaced face gives its letters the same advance.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_scaled_font_t* font = cairo_scaled_font_create(MonoFontFace(), &em, &device, options);
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(font, "M", &extents);
    cairo_scaled_font_destroy(font);
    cairo_font_options_destroy(options);
    return extents.x_advance;
  }();
  return advance;
}

}  // namespace kelto::printout::render
