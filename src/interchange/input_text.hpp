#pragma once
// A file's bytes as the UTF-8 text the readers parse: UTF-16 with a
// byte-order mark decoded, a UTF-8 byte-order mark left out, a file that is
// not valid UTF-8 read as Windows-1252 (as older Outlook exports are).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::interchange {

struct InputText {
  std::string utf8;
  bool windows1252 = false;
};

// Throws ReadError for an empty file (nothing but blanks and line breaks)
// and for a binary one (a NUL byte, with its line).
InputText DecodeInput(std::string bytes);

// One line of a text and its number from 1. Lines end at LF, CR LF or a
// lone CR; the ends are not part of the text.
struct Line {
  std::string_view text;
  int number;
};
std::vector<Line> SplitLines(std::string_view text);
// Each line of text to each, in order, until each returns false: the lines
// of a large file without a vector of them all.
void ForEachLine(std::string_view text, const std::function<bool(const Line&)>& each);

// The first line that holds more than blanks, trimmed, lines beginning with
// comment (when it is not 0) left aside; "" when none.
std::string_view FirstNonBlankLine(std::string_view text, char comment = 0);

}  // namespace kelto::interchange
