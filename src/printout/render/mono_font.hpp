#pragma once
// The typeface of the rendered print: DejaVu Sans Mono, whose glyphs cover
// every CP437 character, loaded from its file through FreeType so that no
// other font can stand in for it unnoticed.

#include <cairo.h>
#include <string>

namespace kelto::printout::render {

// Debian's fonts-dejavu-core puts it here; elsewhere fontconfig is asked.
std::string MonoFontFile();

// The face, loaded on first use and kept for the process. Throws
// std::runtime_error naming the package when the font is not installed.
cairo_font_face_t* MonoFontFace();

// The advance of every glyph as a fraction of the em.
double MonoFontAdvance();

}  // namespace kelto::printout::render
