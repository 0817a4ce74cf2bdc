#pragma once
// The typeface of labels drawn from their own text: DejaVu Sans, which
// covers Latin, Greek and Cyrillic, and for a character it lacks the first
// installed font fontconfig's fallback order has it in (Han and Hangul from
// a CJK font, say). Faces are loaded on first use and kept for the process.

#include <cairo.h>

#include <string>
#include <string_view>
#include <vector>

namespace kelto::printout::render {

// A stretch of a line drawn in one face.
struct FontRun {
  cairo_font_face_t* face;
  std::string text;  // UTF-8
};

struct ShapedLine {
  std::vector<FontRun> runs;
  std::u32string missing;  // the characters no installed font has, left out of the runs
};

// The line in runs of the faces that have its characters; blanks and
// marks go with the run before them. Throws std::runtime_error naming the
// package when DejaVu Sans is not installed.
ShapedLine ShapeLine(std::string_view utf8);

// How far the runs reach at a size of one unit, ink included.
double LineWidth(const std::vector<FontRun>& runs);

// The runs cut to their first count characters.
std::vector<FontRun> FirstCharacters(const std::vector<FontRun>& runs, std::size_t count);
std::size_t CharacterCount(const std::vector<FontRun>& runs);

// The same options wherever a label is measured or drawn, so that what fit
// when measured fits when drawn.
void UseLabelFontOptions(cairo_t* cr);

}  // namespace kelto::printout::render
