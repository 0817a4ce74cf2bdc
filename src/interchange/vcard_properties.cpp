#include "interchange/vcard_properties.hpp"

#include <algorithm>
#include <optional>

#include "interchange/input_text.hpp"
#include "text/ascii.hpp"
#include "text/utf8.hpp"
#include "text/windows1252.hpp"

namespace kelto::interchange {
namespace {

// The position of the first c in s outside double quotes, or npos.
std::size_t FindUnquoted(std::string_view s, char c, std::size_t from = 0) {
  bool quoted = false;
  for (std::size_t i = from; i < s.size(); ++i) {
    if (s[i] == '"')
      quoted = !quoted;
    else if (s[i] == c && !quoted)
      return i;
  }
  return std::string_view::npos;
}

std::vector<std::string_view> SplitUnquoted(std::string_view s, char c) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t end = FindUnquoted(s, c, start);
    parts.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Whether the line's name and parameters say quoted-printable, in any case:
// compared in place, since every line of a file is asked.
bool IsQuotedPrintable(std::string_view line) {
  constexpr std::string_view kWord = "quoted-printable";
  const std::string_view head = line.substr(0, FindUnquoted(line, ':'));
  for (std::size_t at = 0; at + kWord.size() <= head.size(); ++at) {
    if (std::equal(kWord.begin(), kWord.end(), head.begin() + static_cast<std::ptrdiff_t>(at),
                   [](char word, char c) { return word == text::AsciiLowerChar(c); }))
      return true;
  }
  return false;
}

struct LogicalLine {
  std::string_view text;
  int number;
};

// Each logical line of text to each, a line and its continuations joined,
// until each returns false. A line without continuations is handed as it
// is in text; only a folded one is copied, into one buffer kept for all.
void ForEachLogicalLine(std::string_view text, const std::function<bool(const LogicalLine&)>& each) {
  std::optional<LogicalLine> current;
  std::string joined;            // the current line's text once it is folded
  bool quotedPrintable = false;  // the logical line's value is
  bool softBreak = false;        // the line before ended in its "="
  bool more = true;
  ForEachLine(text, [&](const Line& line) {
    bool folded = !line.text.empty() && (line.text[0] == ' ' || line.text[0] == '\t');
    if (current && (folded || softBreak)) {
      if (current->text.data() != joined.data()) joined.assign(current->text);
      if (softBreak) joined.pop_back();
      joined.append(softBreak ? line.text : line.text.substr(1));
      current->text = joined;
    } else {
      if (current && !(more = each(*current))) return false;
      current = LogicalLine{line.text, line.number};
      quotedPrintable = IsQuotedPrintable(line.text);
    }
    softBreak = quotedPrintable && !current->text.empty() && current->text.back() == '=';
    return true;
  });
  if (current && more) each(*current);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string DecodeQuotedPrintable(std::string_view value, std::string_view charset) {
  std::string bytes;
  for (std::size_t i = 0; i < value.size(); ++i) {
    int hi = i + 2 < value.size() && value[i] == '=' ? HexDigit(value[i + 1]) : -1;
    int lo = hi >= 0 ? HexDigit(value[i + 2]) : -1;
    if (lo >= 0) {
      bytes.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      bytes.push_back(value[i]);
    }
  }
  bool utf8 = charset.empty() || charset == "UTF-8";
  return utf8 && text::IsValidUtf8(bytes) ? bytes : text::Windows1252ToUtf8(bytes);
}

std::string Unquoted(std::string_view s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return std::string(s);
}

// The property of line; a quoted-printable value is decoded into decoded,
// which the property's value then shows, any other is shown where it is.
VcardProperty ParseLine(std::string_view line, int number, std::size_t colon, std::string& decoded) {
  const std::string_view head = line.substr(0, colon);
  std::size_t end = FindUnquoted(head, ';');  // of the name, then of each parameter
  const std::string_view grouped = head.substr(0, end);
  VcardProperty property{number, text::AsciiUpper(grouped.substr(grouped.rfind('.') + 1)), {}, {}, line};
  std::string encoding, charset;
  // The parameters one after another, without a vector of them made for
  // every line.
  while (end != std::string_view::npos) {
    const std::size_t start = end + 1;
    end = FindUnquoted(head, ';', start);
    const std::string_view parameter = head.substr(start, end == std::string_view::npos ? end : end - start);
    std::size_t eq = parameter.find('=');
    std::string name = text::AsciiUpper(parameter.substr(0, eq));
    std::string value = eq == std::string_view::npos ? "" : text::AsciiUpper(Unquoted(parameter.substr(eq + 1)));
    if (eq == std::string_view::npos)
      property.types.push_back(name);
    else if (name == "TYPE")
      for (std::string_view t : SplitUnquoted(value, ',')) property.types.emplace_back(t);
    else if (name == "PREF")
      property.types.push_back("PREF");
    else if (name == "ENCODING")
      encoding = value;
    else if (name == "CHARSET")
      charset = value;
  }
  for (const std::string& t : property.types) {
    if (t == "QUOTED-PRINTABLE") encoding = t;
  }
  std::string_view value = line.substr(colon + 1);
  if (encoding == "QUOTED-PRINTABLE") value = decoded = DecodeQuotedPrintable(value, charset);
  property.value = value;
  return property;
}

}  // namespace

void ForEachVcardProperty(std::string_view text, const std::function<bool(const VcardProperty&)>& each) {
  std::string decoded;  // the quoted-printable value of the property handed on
  ForEachLogicalLine(text, [&](const LogicalLine& line) {
    std::size_t colon = FindUnquoted(line.text, ':');
    if (colon == std::string::npos || colon == 0) return true;
    return each(ParseLine(line.text, line.number, colon, decoded));
  });
}

namespace {

// value with its escapes undone; with split, a new component at every
// unescaped ';'. The text between escapes and separators is appended a run
// at a time: a byte at a time, this was a tenth of reading a file of cards.
std::vector<std::string> Unescaped(std::string_view value, bool split) {
  std::vector<std::string> components;
  // Room for a component at every ';', so that the strings are not moved
  // as the vector grows (an address has seven).
  components.reserve(split ? 1 + static_cast<std::size_t>(std::count(value.begin(), value.end(), ';')) : 1);
  components.emplace_back();
  auto special = [split](char c) { return c == '\\' || (split && c == ';'); };
  for (std::size_t i = 0; i < value.size(); ++i) {
    const auto run = static_cast<std::size_t>(
        std::find_if(value.begin() + static_cast<std::ptrdiff_t>(i), value.end(), special) - value.begin());
    components.back().append(value.substr(i, run - i));
    if ((i = run) == value.size()) break;
    char c = value[i];
    if (c == ';') {
      components.emplace_back();
    } else if (i + 1 < value.size()) {
      char next = value[++i];
      if (next == 'n' || next == 'N')
        components.back() += '\n';
      else if (next == ',' || next == ';' || next == '\\')
        components.back() += next;
      else
        components.back().append({c, next});
    } else {
      components.back() += c;
    }
  }
  return components;
}

}  // namespace

std::vector<std::string> VcardComponents(std::string_view value) { return Unescaped(value, true); }

std::string VcardText(std::string_view value) {
  if (value.find('\\') == std::string_view::npos) return std::string(value);  // most values escape nothing
  return std::move(Unescaped(value, false)[0]);
}

}  // namespace kelto::interchange
