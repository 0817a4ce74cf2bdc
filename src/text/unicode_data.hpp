#pragma once
// The Unicode character data the conversions need, from utf8proc: this is
// the only file that knows the library.

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::text {

// The well-formed UTF-8 sequence at the start of s: its length, with its
// code point in cp; 0 when the sequence is malformed or truncated.
std::size_t DecodeUtf8Sequence(std::string_view s, char32_t& cp);

// The canonical decomposition of ch (é: e and the combining acute accent),
// ch itself when it has none.
std::u32string CanonicalDecomposition(char32_t ch);

// The compatibility decomposition of ch with the lookalikes lumped together
// (the dashes to "-", the single quotes to "'", every space to " ",
// "…" to "...", "™" to "TM"); ch itself when it has none.
std::u32string LooseDecomposition(char32_t ch);

// The upper-case letter of ch (ü: Ü), ch itself when it has none.
char32_t UpperCaseLetter(char32_t ch);

// A combining mark, which belongs to the character before it.
bool IsCombiningMark(char32_t ch);

// A letter of any script (Unicode's categories Lu, Ll, Lt, Lm and Lo).
bool IsLetter(char32_t ch);

// Valid UTF-8 text in its composed form (NFC): an e followed by a combining
// acute accent becomes é.
std::string ComposedUtf8(std::string_view utf8);

// Valid UTF-8 text as a search compares it: case folded, decomposed and its
// combining marks dropped ("Müller" and "MULLER" both "muller", "Straße"
// "strasse"). Text that is not valid UTF-8 comes back as it is.
std::string FoldedUtf8(std::string_view utf8);

}  // namespace kelto::text
