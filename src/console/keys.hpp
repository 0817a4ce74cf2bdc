#pragma once
// Keys as the programs see them: "" for no key, one character, or for an
// extended key the character 0 followed by the PC scan code. A readable
// notation ("Smith<Enter><Up><Esc>") turns a test's typing into keys and
// back.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::console {

using Key = std::string;

namespace scan {
inline constexpr std::uint8_t kF1 = 59;  // F1-F10 are 59-68
inline constexpr std::uint8_t kF11 = 133;
inline constexpr std::uint8_t kF12 = 134;
inline constexpr std::uint8_t kHome = 71;
inline constexpr std::uint8_t kUp = 72;
inline constexpr std::uint8_t kPgUp = 73;
inline constexpr std::uint8_t kLeft = 75;
inline constexpr std::uint8_t kRight = 77;
inline constexpr std::uint8_t kEnd = 79;
inline constexpr std::uint8_t kDown = 80;
inline constexpr std::uint8_t kPgDn = 81;
inline constexpr std::uint8_t kIns = 82;
inline constexpr std::uint8_t kDel = 83;
inline constexpr std::uint8_t kShiftTab = 15;
}  // namespace scan

inline constexpr char kEnter = 13;
inline constexpr char kEsc = 27;
inline constexpr char kBackspace = 8;
inline constexpr char kTab = 9;

inline Key ExtendedKey(std::uint8_t scanCode) { return Key{'\0', static_cast<char>(scanCode)}; }
inline bool IsExtended(const Key& k) { return k.size() == 2 && k[0] == '\0'; }
inline std::uint8_t ScanCode(const Key& k) { return static_cast<std::uint8_t>(k[1]); }

// A text key: one typed character that code page 437 writes as several
// letters (€ as EUR, Ж as Zh). Line entry and the field editor type all of
// them where they have room, else the one letter TextKeyLetters gives;
// WaitKey gives its first character; a comparison with any other key fails.
inline bool IsTextKey(const Key& k) { return k.size() > 1 && !IsExtended(k); }
// The letters of a text key where room of them fit, else its first letter
// or digit (€ EUR: E, © (C): C), or its first character when it has none
// (… ...: .); nothing when room is 0.
std::string_view TextKeyLetters(const Key& k, std::size_t room);

// Parses the notation: plain characters stand for themselves; <Enter>,
// <Esc>, <Bs>, <Tab>, <Up>, <Down>, <Left>, <Right>, <Home>, <End>,
// <PgUp>, <PgDn>, <Ins>, <Del>, <F1>..<F12>, <Lt> (a literal '<'),
// <Ext:NN> (extended key with scan code NN), <Text:EUR> (a text key) and
// <NN> (the byte NN).
std::vector<Key> Keys(std::string_view notation);

// The notation of one key, for test messages.
std::string KeyName(const Key& key);

}  // namespace kelto::console
