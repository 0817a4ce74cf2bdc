#pragma once
// The fallbacks decomposition cannot find: letters that are not an accented
// form of another (Ł, Ø, Þ, ı), the Greek and Cyrillic letters code page
// 437 lacks, and a few signs (€, “ ”, ©). Internal to the conversion.

#include <string>

namespace kelto::text {

struct Transliteration {
  std::string text;  // CP437 codes, one or more
  char brief;        // one code for a place without room for text
};

// The table's fallback for ch, or nullptr.
const Transliteration* FindTransliteration(char32_t ch);

}  // namespace kelto::text
