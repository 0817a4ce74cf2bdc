#pragma once
// The transliteration of scripts without a table of our own (Han, kana,
// Arabic, Hebrew, Thai, Devanagari, ...) is a plugin, kelto-latin.so, loaded
// the first time a text holds a letter of such a script: libicu's data is
// some 30 MB mapped and its transliterators take milliseconds to build, a
// cost no run of Latin text should pay. The boundary is one C function so
// that nothing but plain data crosses it.

#include <cstddef>

extern "C" {

// The UTF-8 text in ASCII Latin letters (tone marks and the like go: a
// name is typed without them), written into out and ended with a NUL. The
// length of the whole Latin text, which is cut when it is outSize or more;
// -1 when the text could not be transliterated.
using KeltoLatinFunction = long (*)(const char* utf8, std::size_t size, char* out, std::size_t outSize);

// The name the plugin exports its function under.
inline constexpr const char* kKeltoLatinSymbol = "kelto_latin";
}
