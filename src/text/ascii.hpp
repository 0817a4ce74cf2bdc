#pragma once
// ASCII alone: the blanks at the ends of a text and the case of the letters
// A-Z, whatever the locale. Every other byte is left as it is, so these fit
// code page 437 fields and UTF-8 alike.

#include <string>
#include <string_view>

namespace kelto::text {

// The sets of blanks the callers trim.
inline constexpr std::string_view kSpaces = " ";                 // padding of a field
inline constexpr std::string_view kSpacesAndTabs = " \t";        // within a line
inline constexpr std::string_view kBlanksAndBreaks = " \t\r\n";  // line breaks too

// s without the blanks at both ends, or at its end only.
std::string_view Trim(std::string_view s, std::string_view blanks = kSpaces);
std::string_view TrimEnd(std::string_view s, std::string_view blanks = kSpaces);

char AsciiUpperChar(char c);
char AsciiLowerChar(char c);
std::string AsciiUpper(std::string_view s);
std::string AsciiLower(std::string_view s);

}  // namespace kelto::text
