#pragma once
// UTF-8 one code point at a time, for text that comes from outside (files,
// the terminal) and text that goes out (exports).

#include <cstddef>
#include <string>
#include <string_view>

namespace kelto::text {

// What a malformed byte sequence reads as.
inline constexpr char32_t kReplacementCharacter = U'\uFFFD';

// The code point that starts at s[i]; i moves past it. A malformed or
// truncated sequence (overlong forms and surrogates included) reads as
// kReplacementCharacter and i moves one byte on.
char32_t NextCodePoint(std::string_view s, std::size_t& i);

// True when every byte of s belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view s);

void AppendUtf8(std::string& out, char32_t cp);

}  // namespace kelto::text
