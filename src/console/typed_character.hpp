#pragma once
// What a character typed on the terminal becomes as a key: the one rule that
// turns outside text into code page 437 (text/to_cp437.hpp), applied to one
// character at a time.

#include <optional>

#include "console/keys.hpp"

namespace kelto::console {

// A character code page 437 has (é, ñ, Σ) is the key of its code; one it
// lacks is the key of its transliteration (Ł: L, ő: ö), which for a
// fallback of several letters (€: EUR, Ж: Zh) is one text key holding them
// all (keys.hpp: IsTextKey). Nothing for a character without a sensible
// fallback (李, emoji, the glyph-only codes): the caller refuses it with the
// bell.
std::optional<Key> KeyForTypedCharacter(char32_t ch);

}  // namespace kelto::console
