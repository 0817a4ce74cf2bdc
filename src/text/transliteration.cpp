#include "text/transliteration.hpp"

#include <unordered_map>

#include "text/cp437.hpp"

namespace kelto::text {
namespace {

// from, then the fallback as it looks (code page 437 glyphs), then the one
// letter used where the fallback has no room when that is not its first.
struct Row {
  char32_t from;
  const char* text;
  const char* brief = "";
};

constexpr Row kRows[] = {
    // clang-format off
    // Letters without a decomposition.
    {U'Ł', "L"}, {U'ł', "l"}, {U'Đ', "D"}, {U'đ', "d"}, {U'Ð', "D"}, {U'ð', "d"},
    {U'Ø', "O"}, {U'ø', "o"}, {U'Ħ', "H"}, {U'ħ', "h"}, {U'Ŧ', "T"}, {U'ŧ', "t"},
    {U'ı', "i"}, {U'Ŋ', "N"}, {U'ŋ', "n"}, {U'ẞ', "ß"}, {U'Œ', "OE"}, {U'œ', "oe"},
    {U'Þ', "Th"}, {U'þ', "th"}, {U'Ə', "A"}, {U'ə', "a"},
    // The double acute is the long umlaut: ő is a long ö.
    {U'Ő', "Ö"}, {U'ő', "ö"}, {U'Ű', "Ü"}, {U'ű', "ü"},
    // Greek letters code page 437 lacks (α Γ δ ε π Σ σ τ Φ φ Θ Ω it has).
    {U'Α', "A"}, {U'Β', "V"}, {U'Δ', "D"}, {U'Ε', "E"}, {U'Ζ', "Z"}, {U'Η', "I"},
    {U'Ι', "I"}, {U'Κ', "K"}, {U'Λ', "L"}, {U'Μ', "M"}, {U'Ν', "N"}, {U'Ξ', "X"},
    {U'Ο', "O"}, {U'Π', "P"}, {U'Ρ', "R"}, {U'Τ', "T"}, {U'Υ', "Y"}, {U'Χ', "Ch"},
    {U'Ψ', "Ps"}, {U'β', "v"}, {U'γ', "g"}, {U'ζ', "z"}, {U'η', "i"}, {U'θ', "th"},
    {U'ι', "i"}, {U'κ', "k"}, {U'λ', "l"}, {U'μ', "µ"}, {U'ν', "n"}, {U'ξ', "x"},
    {U'ο', "o"}, {U'ρ', "r"}, {U'ς', "s"}, {U'υ', "y"}, {U'χ', "ch"}, {U'ψ', "ps"},
    {U'ω', "o"},
    // Cyrillic.
    {U'А', "A"}, {U'Б', "B"}, {U'В', "V"}, {U'Г', "G"}, {U'Д', "D"}, {U'Е', "E"},
    {U'Ж', "Zh"}, {U'З', "Z"}, {U'И', "I"}, {U'Й', "Y"}, {U'К', "K"}, {U'Л', "L"},
    {U'М', "M"}, {U'Н', "N"}, {U'О', "O"}, {U'П', "P"}, {U'Р', "R"}, {U'С', "S"},
    {U'Т', "T"}, {U'У', "U"}, {U'Ф', "F"}, {U'Х', "Kh"}, {U'Ц', "Ts"}, {U'Ч', "Ch"},
    {U'Ш', "Sh"}, {U'Щ', "Shch"}, {U'Ъ', "'"}, {U'Ы', "Y"}, {U'Ь', "'"}, {U'Э', "E"},
    {U'Ю', "Yu"}, {U'Я', "Ya"}, {U'Є', "Ye"}, {U'І', "I"}, {U'Ї', "Yi"}, {U'Ґ', "G"},
    {U'Ђ', "Dj"}, {U'Ј', "J"}, {U'Љ', "Lj"}, {U'Њ', "Nj"}, {U'Ћ', "C"}, {U'Џ', "Dz"},
    {U'Ѕ', "Dz"}, {U'а', "a"}, {U'б', "b"}, {U'в', "v"}, {U'г', "g"}, {U'д', "d"},
    {U'е', "e"}, {U'ж', "zh"}, {U'з', "z"}, {U'и', "i"}, {U'й', "y"}, {U'к', "k"},
    {U'л', "l"}, {U'м', "m"}, {U'н', "n"}, {U'о', "o"}, {U'п', "p"}, {U'р', "r"},
    {U'с', "s"}, {U'т', "t"}, {U'у', "u"}, {U'ф', "f"}, {U'х', "kh"}, {U'ц', "ts"},
    {U'ч', "ch"}, {U'ш', "sh"}, {U'щ', "shch"}, {U'ъ', "'"}, {U'ы', "y"}, {U'ь', "'"},
    {U'э', "e"}, {U'ю', "yu"}, {U'я', "ya"}, {U'є', "ye"}, {U'і', "i"}, {U'ї', "yi"},
    {U'ґ', "g"}, {U'ђ', "dj"}, {U'ј', "j"}, {U'љ', "lj"}, {U'њ', "nj"}, {U'ћ', "c"},
    {U'џ', "dz"}, {U'ѕ', "dz"},
    // Signs. The single quotes, dashes and spaces the decomposition lumps.
    {U'€', "EUR"}, {U'©', "(C)", "C"}, {U'®', "(R)", "R"}, {U'×', "x"}, {U'•', "·"},
    {U'‚', "'"}, {U'‛', "'"}, {U'′', "'"}, {U'“', "\""}, {U'”', "\""}, {U'„', "\""},
    {U'‟', "\""}, {U'″', "\""},
    // A line break or tab inside a field is a blank on one line.
    {U'\t', " "}, {U'\n', " "}, {U'\v', " "}, {U'\f', " "}, {U'\r', " "},
    {U'\u0085', " "}, {U'\u2028', " "}, {U'\u2029', " "},
    // clang-format on
};

std::unordered_map<char32_t, Transliteration> BuildTable() {
  std::unordered_map<char32_t, Transliteration> table;
  for (const Row& row : kRows) {
    std::string text = Cp437FromUtf8(row.text);
    std::string brief = *row.brief ? Cp437FromUtf8(row.brief) : text.substr(0, 1);
    table.emplace(row.from, Transliteration{text, brief[0]});
  }
  return table;
}

}  // namespace

const Transliteration* FindTransliteration(char32_t ch) {
  static const std::unordered_map<char32_t, Transliteration> table = BuildTable();
  auto it = table.find(ch);
  return it == table.end() ? nullptr : &it->second;
}

}  // namespace kelto::text
