/*
 * Turns a file's raw bytes into UTF-8 text and cuts such text into lines. DecodeInput tries UTF-16
 * with a mark, then UTF-8 with or without one, and falls back to Windows-1252; blank or binary
 * content is refused before any text is returned. The line functions give out views into the
 * caller's text, so that text must outlive the lines.
 */
#include "interchange/input_text.hpp"

#include <algorithm>

#include "interchange/person_builder.hpp"
#include "interchange/read_result.hpp"
#include "text/ascii.hpp"
#include "text/utf16.hpp"
#include "text/utf8.hpp"
#include "text/windows1252.hpp"

namespace kelto::interchange {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

int LineOf(std::string_view text, std::size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

void CheckText(std::string_view bytes) {
  if (std::size_t nul = bytes.find('\0'); nul != std::string_view::npos) {
    throw ReadError(LineOf(bytes, nul), "binary data (a NUL byte), not a text file of addresses");
  }
  if (text::Trim(bytes, text::kBlanksAndBreaks).empty()) throw ReadError(0, "the file is empty");
}

// Where the line from start ends: at its first CR or LF, else with text. A
// loop of its own, since find_first_of asks memchr of the two breaks for
// every byte of a file.
std::size_t LineEnd(std::string_view text, std::size_t start) {
  const auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(start), text.end(),
                                [](char c) { return c == '\r' || c == '\n'; });
  return static_cast<std::size_t>(end - text.begin());
}

}  // namespace

// bytes taken, not copied: UTF-8 text (most files) is returned as it came.
InputText DecodeInput(std::string bytes) {
  if (auto utf16 = text::Utf16WithMarkToUtf8(bytes)) {
    // For UTF-16 the check has to follow the decoding: the raw bytes of plain ASCII letters in
    // UTF-16 hold a NUL each and would be refused as binary.
    CheckText(*utf16);
    return {std::move(*utf16), false};
  }
  if (std::string_view(bytes).substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.erase(0, kUtf8Mark.size());
  CheckText(bytes);
  if (text::IsValidUtf8(bytes)) return {std::move(bytes), false};
  return {text::Windows1252ToUtf8(bytes), true};
}

void ForEachLine(std::string_view text, const std::function<bool(const Line&)>& each) {
  int number = 1;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = LineEnd(text, start);
    if (!each({text.substr(start, end - start), number++})) return;
    if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  ForEachLine(text, [&](const Line& line) {
    lines.push_back(line);
    return true;
  });
  return lines;
}

std::string_view FirstNonBlankLine(std::string_view text, char comment) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text::Trim(text.substr(start, end - start), text::kBlanksAndBreaks);
    if (!line.empty() && (comment == 0 || line[0] != comment)) return line;
    // Only one break character is stepped over. The empty piece between a CR and its LF is passed
    // over like any blank line.
    start = end + 1;
  }
  return {};
}

}  // namespace kelto::interchange
