// KeyDecoder on any bytes: every key is one character other than 0, the
// code page 437 text codes of a typed character's letters, or 0 and a scan
// code the decoder makes; no more keys than bytes; how the bytes
// are split between reads does not matter; and a timeout always brings it
// back to plain typing. The first input byte sets the read size used with
// timeouts between the reads; the rest are the bytes.

#include <vector>

#include "console/key_decoder.hpp"
#include "fuzz/check.hpp"
#include "text/to_cp437.hpp"

using kelto::console::Key;
using kelto::console::KeyDecoder;
using kelto::fuzz::Require;
namespace scan = kelto::console::scan;

namespace {

bool IsDecodedScan(std::uint8_t code) {
  switch (code) {
    // clang-format off
    case scan::kF11: case scan::kF12: case scan::kHome: case scan::kUp: case scan::kPgUp:
    case scan::kLeft: case scan::kRight: case scan::kEnd: case scan::kDown: case scan::kPgDn:
    case scan::kIns: case scan::kDel: case scan::kShiftTab:
      return true;
    case 14: case 28:  // Alt+Backspace, Alt+Enter
      // clang-format on
      return true;
    default:  // F1-F10, then Alt with a letter, a sign or a digit
      return (code >= scan::kF1 && code < scan::kF1 + 10) || (code >= 16 && code <= 27) || (code >= 30 && code <= 41) ||
             (code >= 43 && code <= 53) || (code >= 120 && code <= 131);
  }
}

void CheckKey(const Key& key) {
  Require(!key.empty(), "an empty key");
  if (key[0] != '\0') {
    if (key.size() == 1) return;
    for (char c : key)
      Require(kelto::text::IsCp437TextCode(static_cast<std::uint8_t>(c)), "a text key of no text code");
    return;
  }
  Require(kelto::console::IsExtended(key), "a key 0 without a scan code");
  Require(IsDecodedScan(kelto::console::ScanCode(key)), "an extended key of an unknown scan code");
}

std::vector<Key> Drain(KeyDecoder& decoder) {
  std::vector<Key> keys;
  while (decoder.HasKey()) {
    keys.push_back(decoder.Next());
    CheckKey(keys.back());
  }
  return keys;
}

void CheckTimeoutResets(KeyDecoder& decoder) {
  decoder.Timeout();
  Require(!decoder.Pending(), "still waiting after a timeout");
  Drain(decoder);
  decoder.Feed("a");
  Require(Drain(decoder) == std::vector<Key>{"a"} && !decoder.Pending(), "typing after a timeout is not plain");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::size_t chunk = data[0] % 8 + 1;
  std::string_view bytes = kelto::fuzz::AsText(data + 1, size - 1);

  KeyDecoder whole, byByte, timed;
  whole.Feed(bytes);
  for (char b : bytes) byByte.Feed(std::string_view(&b, 1));
  std::vector<Key> keys = Drain(whole);
  Require(keys.size() <= bytes.size(), "more keys than bytes");
  Require(Drain(byByte) == keys && byByte.Pending() == whole.Pending(), "splitting the bytes changes the keys");
  CheckTimeoutResets(whole);

  for (std::size_t at = 0; at < bytes.size(); at += chunk) {
    timed.Feed(bytes.substr(at, chunk));
    CheckTimeoutResets(timed);
  }
  return 0;
}
