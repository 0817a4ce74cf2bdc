#include "text/typed_letters.hpp"

#include <optional>
#include <vector>

#include "text/script_latin.hpp"
#include "text/to_cp437.hpp"
#include "text/unicode_data.hpp"

namespace kelto::text {

std::string TypedLetters::Next(char32_t ch) {
  if (!IsLetter(ch)) {
    Break();
  } else {
    word_ += ch;
    std::vector<std::string> romanised = RomanisedLetters(word_);
    if (!romanised.empty() && !romanised.back().empty()) return romanised.back();
  }
  std::optional<Cp437Form> form = Cp437ForCodePoint(ch);
  return form ? form->text : std::string();
}

}  // namespace kelto::text
