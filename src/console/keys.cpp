/*
 * Translates between keys and their readable notation, and shortens a text key to the room left
 * for it. One table of names serves both directions, so a named key written by KeyName is read
 * back by Keys as the same key. What the table lacks falls back to numeric, extended or text
 * forms. Notation that cannot be understood throws instead of yielding a wrong key.
 */
#include "console/keys.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kelto::console {
namespace {

struct NamedKey {
  std::string_view name;
  Key key;
};

// Built once, on first use. Both lookups take the first match, so a second name for a key would be
// parsed but never printed.
const std::vector<NamedKey>& Names() {
  static const std::vector<NamedKey> names = [] {
    std::vector<NamedKey> n = {
        {"Enter", Key(1, kEnter)},
        {"Esc", Key(1, kEsc)},
        {"Bs", Key(1, kBackspace)},
        {"Tab", Key(1, kTab)},
        {"Lt", Key(1, '<')},
        {"Up", ExtendedKey(scan::kUp)},
        {"Down", ExtendedKey(scan::kDown)},
        {"Left", ExtendedKey(scan::kLeft)},
        {"Right", ExtendedKey(scan::kRight)},
        {"Home", ExtendedKey(scan::kHome)},
        {"End", ExtendedKey(scan::kEnd)},
        {"PgUp", ExtendedKey(scan::kPgUp)},
        {"PgDn", ExtendedKey(scan::kPgDn)},
        {"Ins", ExtendedKey(scan::kIns)},
        {"Del", ExtendedKey(scan::kDel)},
        {"ShiftTab", ExtendedKey(scan::kShiftTab)},
        {"F11", ExtendedKey(scan::kF11)},
        {"F12", ExtendedKey(scan::kF12)},
    };
    static const char* fn[] = {"F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10"};
    // Consecutive scan codes from 59: F5 is 59 + 4 = 63. F11 and F12 lie outside this run and are
    // listed above.
    for (int i = 0; i < 10; ++i) n.push_back({fn[i], ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + i))});
    return n;
  }();
  return names;
}

Key ParseName(std::string_view name) {
  for (const auto& n : Names())
    if (n.name == name) return n.key;
  if (name.starts_with("Ext:")) return ExtendedKey(static_cast<std::uint8_t>(std::stoi(std::string(name.substr(4)))));
  // Needs at least two characters after the colon, since a single one would be an ordinary key,
  // not a text key.
  if (name.starts_with("Text:") && name.size() > 6) return Key(name.substr(5));
  // The digit check comes first so that stoi sees nothing but digits: <65> is the key A, while <>
  // and <6x> reach the throw.
  if (!name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos)
    return Key(1, static_cast<char>(std::stoi(std::string(name))));
  throw std::invalid_argument("unknown key name <" + std::string(name) + ">");
}

}  // namespace

std::vector<Key> Keys(std::string_view notation) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < notation.size(); ++i) {
    if (notation[i] != '<') {
      keys.emplace_back(1, notation[i]);
      continue;
    }
    auto close = notation.find('>', i);
    if (close == std::string_view::npos) throw std::invalid_argument("unclosed < in key notation");
    keys.push_back(ParseName(notation.substr(i + 1, close - i - 1)));
    // Continues from the '>', which the loop then steps over; a '>' outside a name stands for
    // itself.
    i = close;
  }
  return keys;
}

std::string KeyName(const Key& key) {
  // The table goes first, so '<' comes out as <Lt> and byte 13 as <Enter>, not as a bare character
  // or number.
  for (const auto& n : Names())
    if (n.key == key) return "<" + std::string(n.name) + ">";
  if (IsExtended(key)) return "<Ext:" + std::to_string(ScanCode(key)) + ">";
  if (key.size() == 1) {
    // Unsigned, so that a byte from 128 up prints as itself and not as a negative number.
    auto c = static_cast<unsigned char>(key[0]);
    if (c >= 32 && c < 127) return key;
    return "<" + std::to_string(c) + ">";
  }
  if (IsTextKey(key)) return "<Text:" + key + ">";
  return key.empty() ? "<none>" : "<?>";
}

// The result points into k, which must outlive it.
std::string_view TextKeyLetters(const Key& k, std::size_t room) {
  std::string_view letters = k;
  if (letters.size() <= room) return letters;
  if (room == 0) return {};
  // Setting bit 0x20 folds capitals onto small letters, so one range covers both.
  auto isLetterOrDigit = [](char c) { return (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); };
  auto first = std::find_if(letters.begin(), letters.end(), isLetterOrDigit);
  std::size_t at = first == letters.end() ? 0 : static_cast<std::size_t>(first - letters.begin());
  // One letter even where more would fit: "EUR" with room 2 gives E, and "(C)" gives the C at
  // index 1.
  return letters.substr(at, 1);
}

}  // namespace kelto::console
