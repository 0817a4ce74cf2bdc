#include "text/to_cp437.hpp"

#include <map>

#include "text/cp437.hpp"
#include "text/plugin_latin.hpp"
#include "text/script_latin.hpp"
#include "text/transliteration.hpp"
#include "text/unicode_data.hpp"
#include "text/utf8.hpp"

namespace kelto::text {
namespace {

Cp437Form Exact(std::uint8_t code) {
  char c = static_cast<char>(code);
  return {std::string(1, c), c, true};
}

Cp437Form Fallback(std::string text, char brief) { return {std::move(text), brief, false}; }

std::optional<std::uint8_t> OwnTextCode(char32_t ch) {
  auto code = UnicodeToCp437(ch);
  if (code && IsCp437TextCode(*code)) return code;
  return std::nullopt;
}

// The accented letters code page 437 has, by their canonical decomposition
// (e and the combining acute: é).
const std::map<std::u32string, std::uint8_t>& AccentedLetters() {
  static const std::map<std::u32string, std::uint8_t> letters = [] {
    std::map<std::u32string, std::uint8_t> map;
    for (int c = 128; c < 255; ++c) {
      auto code = static_cast<std::uint8_t>(c);
      std::u32string parts = CanonicalDecomposition(Cp437ToUnicode(code));
      if (parts.size() > 1) map.emplace(parts, code);
    }
    return map;
  }();
  return letters;
}

// A letter with marks: the letter with all its marks, else with one of
// them, when code page 437 has that; else the letter alone.
std::optional<Cp437Form> AccentedForm(const std::u32string& parts) {
  const auto& letters = AccentedLetters();
  if (auto it = letters.find(parts); it != letters.end())
    return Fallback(std::string(1, char(it->second)), char(it->second));
  for (std::size_t m = 1; m < parts.size(); ++m) {
    if (auto it = letters.find({parts[0], parts[m]}); it != letters.end()) {
      return Fallback(std::string(1, char(it->second)), char(it->second));
    }
  }
  auto base = Cp437ForCodePoint(parts[0]);
  if (base) base->exact = false;
  return base;
}

// A compatibility form of several characters ("TM", "1/3"): each in turn,
// marks left out; nothing when any of them has no form.
std::optional<Cp437Form> SequenceForm(const std::u32string& parts) {
  Cp437Form form;
  for (char32_t part : parts) {
    if (IsCombiningMark(part)) continue;
    auto piece = Cp437ForCodePoint(part);
    if (!piece) return std::nullopt;
    form.text += piece->text;
  }
  if (form.text.empty()) return std::nullopt;
  form.brief = form.text[0];
  return form;
}

std::optional<Cp437Form> DecomposedForm(char32_t ch) {
  std::u32string parts = LooseDecomposition(ch);
  if (parts.empty() || parts == std::u32string(1, ch) || IsCombiningMark(parts[0])) return std::nullopt;
  bool marksOnly = true;
  for (std::size_t i = 1; i < parts.size(); ++i) marksOnly = marksOnly && IsCombiningMark(parts[i]);
  return marksOnly ? AccentedForm(parts) : SequenceForm(parts);
}

// One character of a text with its form, before the room is known.
struct Piece {
  char32_t from;
  std::optional<Cp437Form> form;
};

std::u32string CodePoints(std::string_view utf8) {
  std::u32string points;
  for (std::size_t i = 0; i < utf8.size();) {
    char32_t ch = NextCodePoint(utf8, i);
    if (ch == U'\r' && i < utf8.size() && utf8[i] == '\n') ++i;
    points.push_back(ch);
  }
  return points;
}

// A character code page 437 has nothing for and no table of ours writes in
// Latin: a letter, or a mark that belongs to one (Thai and Devanagari
// vowels), goes to the plugin with its neighbours.
bool ForPlugin(char32_t ch) { return (IsLetter(ch) || IsCombiningMark(ch)) && !Cp437ForCodePoint(ch); }

// The plugin's Latin letters by the letter by letter rule; what has no form
// there either is left out.
std::string Cp437Letters(std::string_view latin) {
  std::string text;
  for (char32_t ch : CodePoints(ComposedUtf8(latin))) {
    if (auto form = Cp437ForCodePoint(ch)) text += form->text;
  }
  return text;
}

// The run of letters for the plugin from points[i], written as one: the
// first character holds the run's letters, the others an empty form. Nothing
// added when the plugin is not there or gives no letters.
bool AddPluginRun(const std::u32string& points, std::size_t& i, std::vector<Piece>& pieces) {
  if (!IsLetter(points[i]) || !ForPlugin(points[i])) return false;
  std::size_t end = i + 1;
  while (end < points.size() && ForPlugin(points[end])) ++end;
  std::optional<std::string> latin = PluginLatin(std::u32string_view(points).substr(i, end - i));
  std::string text = latin ? Cp437Letters(*latin) : std::string();
  if (text.empty()) return false;
  pieces.push_back({points[i], Fallback(text, text[0])});
  for (std::size_t k = i + 1; k < end; ++k) pieces.push_back({points[k], Cp437Form{}});
  i = end - 1;
  return true;
}

// Each character's form: its romanised letters where its script is written
// in Latin as a whole, else its own by the letter by letter rule, else the
// plugin's Latin for its run of letters.
std::vector<Piece> Pieces(std::string_view utf8) {
  std::u32string points = CodePoints(utf8);
  std::vector<std::string> romanised = RomanisedLetters(points);
  std::vector<Piece> pieces;
  for (std::size_t i = 0; i < points.size(); ++i) {
    char32_t ch = points[i];
    if (i < romanised.size() && !romanised[i].empty()) {
      pieces.push_back({ch, Fallback(romanised[i], romanised[i][0])});
    } else if (!AddPluginRun(points, i, pieces)) {
      pieces.push_back({ch, ch == kReplacementCharacter ? std::nullopt : Cp437ForCodePoint(ch)});
    }
  }
  return pieces;
}

bool IsPlainAscii(std::string_view s) {
  for (char c : s) {
    if (c < 32 || c > 126) return false;
  }
  return true;
}

}  // namespace

bool IsCp437TextCode(std::uint8_t code) {
  return (code >= 21 && code <= 26) || (code >= 32 && code <= 126) || (code >= 128 && code <= 254);
}

std::optional<Cp437Form> Cp437ForCodePoint(char32_t ch) {
  if (ch >= 32 && ch <= 126) return Exact(static_cast<std::uint8_t>(ch));
  if (auto code = OwnTextCode(ch)) return Exact(*code);
  if (const Transliteration* t = FindTransliteration(ch)) return Fallback(t->text, t->brief);
  return DecomposedForm(ch);
}

Cp437Text Utf8ToCp437(std::string_view utf8, std::size_t room) {
  if (IsPlainAscii(utf8)) return {std::string(utf8), {}};
  std::vector<Piece> pieces = Pieces(IsValidUtf8(utf8) ? ComposedUtf8(utf8) : std::string(utf8));
  std::size_t full = 0;
  for (const Piece& p : pieces) full += p.form ? p.form->text.size() : 0;
  bool roomy = full <= room;
  Cp437Text result;
  for (const Piece& p : pieces) {
    if (!p.form) {
      result.changes.push_back({Cp437Change::Kind::Dropped, p.from, {}});
      continue;
    }
    if (p.form->text.empty()) continue;  // written with the first of its run
    std::string text = roomy ? p.form->text : std::string(1, p.form->brief);
    result.text += text;
    if (!p.form->exact) result.changes.push_back({Cp437Change::Kind::Transliterated, p.from, std::move(text)});
  }
  return result;
}

}  // namespace kelto::text
