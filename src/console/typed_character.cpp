#include "console/typed_character.hpp"

#include "text/to_cp437.hpp"

namespace kelto::console {

std::optional<Key> KeyForTypedCharacter(char32_t ch) {
  std::optional<text::Cp437Form> form = text::Cp437ForCodePoint(ch);
  if (!form) return std::nullopt;
  return Key(form->text);
}

}  // namespace kelto::console
