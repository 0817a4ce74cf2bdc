#pragma once
// The one rule for text from outside (typed keys, imported files) becoming
// code page 437 record text:
//   - a character code page 437 has as a text code is that code;
//   - one it lacks is transliterated to the nearest it has: accents it lacks
//     are dropped (ş s, ž z, Ê E, ế ê), the double acute becomes the umlaut
//     (ő ö, ű ü), letters that do not decompose come from a short table (Ł L,
//     Ø O, Þ Th, ı i, Œ OE), Greek and Cyrillic letters code page 437 lacks
//     are written in Latin letters (Ж Zh, λ l), typographic quotes, dashes
//     and spaces become their ASCII forms, € becomes EUR;
//   - in a whole text, a script code page 437 cannot show whole (a Greek
//     name with a letter it lacks, Hangul) is written in Latin letters as a
//     whole, by script_latin.hpp's rule: "Παπαδόπουλος" Papadopoulos;
//   - a character without a sensible fallback (李, emoji, control codes)
//     gives nothing.
// Text codes are those a record field holds: 21-26, 32-126 and 128-254.
// The glyph-only codes (1-20 with the deletion mark 20, 27-31, 127) and 255
// (the no-break space, which becomes a blank) never come out of it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::text {

bool IsCp437TextCode(std::uint8_t code);

struct Cp437Form {
  std::string text;    // one or more text codes
  char brief = 0;      // a single code for a place without room for text
  bool exact = false;  // text is the character's own code
};

// What one character becomes; nothing when it has no sensible fallback.
// Fallbacks of several letters ("EUR", "Zh", "...") have a one-letter brief
// form ("E", "Z", "."), for a caller that has no room for them.
std::optional<Cp437Form> Cp437ForCodePoint(char32_t ch);

struct Cp437Change {
  enum class Kind { Transliterated, Dropped };
  Kind kind;
  char32_t from;   // the character as it came
  std::string to;  // what it became, empty when dropped
};

struct Cp437Text {
  std::string text;                  // code page 437 text codes
  std::vector<Cp437Change> changes;  // every character that did not come through as itself
  bool Changed() const { return !changes.empty(); }
};

// UTF-8 text as code page 437 by the rule above, composed first (an e with
// a combining accent is é). A CR LF pair becomes one blank. The several
// letter fallbacks are taken when the whole text then fits in room, else
// their brief forms: the text is not cut, that is the caller's to do and
// report. Malformed UTF-8 bytes are dropped as U+FFFD.
Cp437Text Utf8ToCp437(std::string_view utf8, std::size_t room = std::string_view::npos);

}  // namespace kelto::text
