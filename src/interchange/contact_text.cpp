/*
 * Helpers for text on its way into or out of a contact. ExtensionProperty and
 * SplitExtensionProperty are a pair: the first writes a foreign column or key as an escaped "X-"
 * line, the second takes such a line apart again. The others split, join and compare pieces of
 * text, and trim with the same set of blanks and line breaks where they trim at all.
 */
#include "interchange/contact_text.hpp"

#include <algorithm>

#include "interchange/vcard_properties.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

bool IsAsciiAlnum(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

}  // namespace

std::string VcardEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      // Nothing is written for this CR because the LF after it writes the "\n"; a lone CR writes
      // its own.
      if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // CR LF is one break
      out += "\\n";
    } else if (c == '\n') {
      out += "\\n";
    } else {
      if (c == '\\' || c == ',' || c == ';') out.push_back('\\');
      out.push_back(c);
    }
  }
  return out;
}

// The label "E-mail 2 (work)" becomes X-E-MAIL-2-WORK: the blank and the bracket after the 2 share
// one '-', and the '-' from the closing bracket is taken off the end.
std::string ExtensionProperty(std::string_view label, std::string_view value) {
  std::string name;
  for (char c : label) {
    if (IsAsciiAlnum(c))
      name.push_back(text::AsciiUpperChar(c));
    else if (!name.empty() && name.back() != '-')
      name.push_back('-');
  }
  while (!name.empty() && name.back() == '-') name.pop_back();
  // Comes after the trimming, so a label without a single ASCII letter or digit is empty by now
  // and gets the name X-COLUMN.
  if (name.rfind("X-", 0) != 0) name.insert(0, name.empty() ? "X-COLUMN" : "X-");
  return name + ":" + VcardEscaped(value);
}

bool SplitExtensionProperty(std::string_view line, std::string& name, std::string& value) {
  std::size_t colon = line.find(':');
  if (colon == std::string_view::npos || line.rfind("X-", 0) != 0) return false;
  std::string_view head = line.substr(0, colon);
  // Looks at the part before the colon alone, so these characters may stand in the value. A ';'
  // there starts parameters and a '.' ends a group name; name and value stay untouched when the
  // line is refused.
  if (head.find_first_of(";.\"") != std::string_view::npos) return false;
  name = head;
  value = VcardText(line.substr(colon + 1));
  return true;
}

// The separator must not be empty, or start would never move on. "a, ,b" split at "," gives "a"
// and "b".
std::vector<std::string> SplitList(std::string_view value, std::string_view separator) {
  std::vector<std::string> pieces;
  for (std::size_t start = 0; start <= value.size();) {
    std::size_t end = value.find(separator, start);
    if (end == std::string_view::npos) end = value.size();
    std::string_view piece = text::Trim(value.substr(start, end - start), text::kBlanksAndBreaks);
    if (!piece.empty()) pieces.emplace_back(piece);
    // After the last piece end is value.size(), so this moves start past it and ends the loop.
    start = end + separator.size();
  }
  return pieces;
}

void AddKind(std::vector<std::string>& kinds, std::string_view kind) {
  std::string lower = text::AsciiLower(text::Trim(kind, text::kBlanksAndBreaks));
  // Compared after lowering, so "Home" is not added beside "home", and the first one keeps its
  // place.
  if (!lower.empty() && std::find(kinds.begin(), kinds.end(), lower) == kinds.end()) kinds.push_back(lower);
}

bool IsBlank(std::string_view text) { return text::Trim(text, text::kBlanksAndBreaks).empty(); }

std::string JoinedParts(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

std::string DisplayName(const model::Contact& c) {
  if (!c.Name.Formatted.empty()) return c.Name.Formatted;
  // Empty parts leave no double blanks: Given "Ann" and Family "Lee" give "Ann Lee". With no name
  // and no organisation the result is empty.
  std::string name = JoinedParts({c.Name.Prefix, c.Name.Given, c.Name.Additional, c.Name.Family, c.Name.Suffix}, " ");
  return name.empty() ? c.Organization : name;
}

std::string CountryCodeOf(std::string_view country) {
  std::string_view code = text::Trim(country, text::kBlanksAndBreaks);
  // Tests the form, not the ISO list: " de " gives "DE" and any other two letters pass too, while
  // "Germany" gives an empty string.
  bool letters = code.size() == 2 && std::all_of(code.begin(), code.end(), [](char c) {
                   return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
                 });
  return letters ? text::AsciiUpper(code) : std::string();
}

}  // namespace kelto::interchange
