#pragma once
// The standard, double-size and compressed label jobs share one pass; what
// sets them apart is a table of values per lettering style, grouped by the
// step that uses them.

#include <string_view>

namespace kelto::keltoprn {

struct LinedStyle {
  struct Header {
    std::string_view title;
    int titleColumn;
    std::string_view maximum;  // advice only: no length is enforced
  } header;
  struct Entry {
    std::string_view ruler;  // CP437 bytes
    int lineCount;
    int rowStep;  // 1: a line on every row; 2: every other row
    int fieldWidth;
  } entry;
  // Outlines from column, typed text from textColumn. Labels follow one
  // another from row 1, each a strip, a top, a side per line and a bottom,
  // down to lastRow.
  struct Preview {
    int column;
    int innerWidth;
    int textColumn;
    int lastRow;
  } preview;
  // The mode line sent before the first and after the last copy (empty:
  // none is sent), and each label's lines with the blank lines that fill it
  // up to linesPerLabel; job names the printout ("standard label").
  struct Printout {
    std::string_view modeOn;
    std::string_view modeOff;
    int linesPerLabel;
    std::string_view job;
  } printout;
};

extern const LinedStyle kStandardStyle;
extern const LinedStyle kDoubleSizeStyle;
extern const LinedStyle kCompressedStyle;

// Runs passes of the style's job until one is printed.
void RunLinedJob(const LinedStyle& style);

}  // namespace kelto::keltoprn
