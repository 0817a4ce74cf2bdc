#pragma once
// CP437 text written in the source as it looks: "╔══╗"_cp437 is the CP437
// bytes of the box corner and lines, converted by the compiler, and a
// character that code page 437 lacks fails to compile. "─"_glyph is one such
// byte as a char.

#include <cstddef>
#include <string_view>

#include "text/cp437_glyphs.hpp"

namespace kelto::text {
namespace cp437 {

template <std::size_t N>
struct Utf8Literal {
  char text[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) text[i] = s[i];
  }
};

// Converted text: at most as long as its UTF-8 form.
template <std::size_t N>
struct Converted {
  char bytes[N]{};
  std::size_t size = 0;
};

// The code whose glyph is the UTF-8 sequence utf8; not a constant
// expression (so a compile error) when there is none.
consteval char CodeOf(std::string_view utf8) {
  for (int code = 1; code < 256; ++code) {
    char ascii[2];
    if (code >= 32 && code < 127) continue;
    if (Glyph(static_cast<std::uint8_t>(code), ascii) == utf8) return static_cast<char>(code);
  }
  throw "no code page 437 glyph for this character";
}

consteval std::size_t SequenceLength(unsigned char lead) {
  return lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
}

template <std::size_t N>
consteval Converted<N> Convert(const Utf8Literal<N>& s) {
  Converted<N> out;
  const std::string_view text(s.text, N - 1);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = SequenceLength(static_cast<unsigned char>(text[i]));
    out.bytes[out.size++] = length == 1 ? text[i] : CodeOf(text.substr(i, length));
    i += length;
  }
  return out;
}

template <Utf8Literal S>
inline constexpr Converted<sizeof(S.text)> kConverted = Convert(S);

}  // namespace cp437

template <cp437::Utf8Literal S>
consteval std::string_view operator""_cp437() {
  return std::string_view(cp437::kConverted<S>.bytes, cp437::kConverted<S>.size);
}

template <cp437::Utf8Literal S>
consteval char operator""_glyph() {
  constexpr auto& converted = cp437::kConverted<S>;
  static_assert(converted.size == 1, "a _glyph literal is one character");
  return converted.bytes[0];
}

}  // namespace kelto::text

namespace kelto {

// The literals are written in every layer above the text, so they are
// visible from all of kelto.
using text::operator""_cp437;
using text::operator""_glyph;

}  // namespace kelto
