#pragma once
// Record text going out (exports): each code as the glyph the screen shows
// for it, in UTF-8. Code 0, which a damaged record can hold, shows and goes
// out as a blank; the other glyph-only codes (1-20, 27-31, 127) go out as
// their glyphs (☺, ¶, ⌂), so what a user saw on the screen is what the file
// holds; 255 goes out as the no-break space. Text the import wrote comes
// back as the same letters.

#include <string>
#include <string_view>

namespace kelto::text {

std::string Cp437TextToUtf8(std::string_view cp437);

// The same, appended to out (no allocation per field for a writer).
void AppendCp437AsUtf8(std::string& out, std::string_view cp437);

}  // namespace kelto::text
