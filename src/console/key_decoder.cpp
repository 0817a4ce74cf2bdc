#include "console/key_decoder.hpp"

#include <charconv>

namespace kelto::console {
namespace {

constexpr std::size_t kLongestSequence = 32;

// ESC [ n ~ sequences: Home, Ins, Del, End, PgUp, PgDn and F1-F12.
int TildeScan(int n) {
  switch (n) {
    case 1:
    case 7: return scan::kHome;
    case 2: return scan::kIns;
    case 3: return scan::kDel;
    case 4:
    case 8: return scan::kEnd;
    case 5: return scan::kPgUp;
    case 6: return scan::kPgDn;
    // clang-format off
    case 11: case 12: case 13: case 14: case 15: return scan::kF1 + (n - 11);
    case 17: case 18: case 19: case 20: case 21: return scan::kF1 + 5 + (n - 17);
    // clang-format on
    case 23: return scan::kF11;
    case 24: return scan::kF12;
    default: return 0;
  }
}

// Final bytes shared by CSI and SS3: arrows, Home, End, F1-F4.
int FinalScan(unsigned char f) {
  switch (f) {
    case 'A': return scan::kUp;
    case 'B': return scan::kDown;
    case 'C': return scan::kRight;
    case 'D': return scan::kLeft;
    case 'H': return scan::kHome;
    case 'F': return scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S': return scan::kF1 + (f - 'P');
    default: return 0;
  }
}

// Alt with a key: the terminal sends ESC and the key's character in one
// burst; the PC gives 0 and the key's scan code, the same with or without
// Shift. 0 for a character that has no such key.
int AltScan(unsigned char c) {
  static constexpr std::string_view kRows[] = {
      // clang-format off
      "qwertyuiop[]", "asdfghjkl;'`", "\\zxcvbnm,./",  // scan codes from 16, 30 and 43
      "QWERTYUIOP{}", "ASDFGHJKL:\"~", "|ZXCVBNM<>?",
      "1234567890-=", "!@#$%^&*()_+",  // from 120
  };
  static constexpr int kFirstScan[] = {16, 30, 43, 16, 30, 43, 120, 120};
  for (std::size_t row = 0; row < std::size(kRows); ++row)
    if (auto at = kRows[row].find(static_cast<char>(c)); at != std::string_view::npos)
      return kFirstScan[row] + static_cast<int>(at);
  if (c == 127 || c == 8) return 14;  // Alt+Backspace
  if (c == 13 || c == 10) return 28;  // Alt+Enter
  return 0;
}

// The first parameter of a sequence as a number; 0 when it is missing or too
// long to be one of the keys' small numbers.
int FirstParameter(std::string_view params) {
  int value = 0;
  auto end = params.find(';');
  std::string_view first = params.substr(0, end);
  auto [ptr, ec] = std::from_chars(first.data(), first.data() + first.size(), value);
  return ec == std::errc{} && ptr == first.data() + first.size() ? value : 0;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes) {
  for (char c : bytes) Byte(static_cast<unsigned char>(c));
}

Key KeyDecoder::Next() {
  Key k = std::move(keys_.front());
  keys_.pop_front();
  return k;
}

void KeyDecoder::Timeout() {
  if (state_ == State::Escape) Emit(Key(1, kEsc));
  // ESC [ and ESC O with nothing after them were Alt+[ and Alt+O.
  if (state_ == State::Csi && seq_.empty()) Emit(ExtendedKey(static_cast<std::uint8_t>(AltScan('['))));
  if (state_ == State::Ss3 && seq_.empty()) Emit(ExtendedKey(static_cast<std::uint8_t>(AltScan('O'))));
  Reset();
}

void KeyDecoder::Byte(unsigned char b) {
  // Any key but a typed letter of a script beyond ASCII ends the word.
  if (state_ == State::Ground && b < 0x80) typed_.Break();
  switch (state_) {
    case State::Ground: Ground(b); return;
    case State::Escape: Escape(b); return;
    case State::Csi: Csi(b); return;
    case State::Ss3: Ss3(b); return;
    case State::LinuxFn:  // ESC [ [ A..E: the Linux console's F1-F5
      Reset();
      if (b >= 'A' && b <= 'E') Emit(ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + (b - 'A'))));
      return;
    case State::Mouse:  // ESC [ M and three bytes of a mouse report
      seq_.push_back(static_cast<char>(b));
      if (seq_.size() == 3) Reset();
      return;
    case State::Utf8:
      if ((b & 0xC0) != 0x80) {
        Reset();
        Ground(b);
        return;
      }
      codepoint_ = (codepoint_ << 6) | (b & 0x3F);
      if (--need_ == 0) {
        Reset();
        TypedCharacter(codepoint_);
      }
      return;
  }
}

void KeyDecoder::TypedCharacter(char32_t ch) {
  std::string text = typed_.Next(ch);
  if (!text.empty()) Emit(Key(text));
  else ++refused_;
}

void KeyDecoder::Ground(unsigned char b) {
  if (b == 0x1B) {
    state_ = State::Escape;
  } else if (b == 127 || b == 8) {
    Emit(Key(1, kBackspace));
  } else if (b == 10 || b == 13) {
    Emit(Key(1, kEnter));
  } else if (b < 0x80) {
    if (b != 0) Emit(Key(1, static_cast<char>(b)));
  } else if (b >= 0xC2 && b <= 0xF4) {
    need_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : 1;
    codepoint_ = b & (0x3F >> need_);
    state_ = State::Utf8;
  }
}

void KeyDecoder::Escape(unsigned char b) {
  if (b == '[') {
    state_ = State::Csi;
    seq_.clear();
  } else if (b == 'O') {
    state_ = State::Ss3;
    seq_.clear();
  } else if (int s = AltScan(b)) {
    Reset();
    Emit(ExtendedKey(static_cast<std::uint8_t>(s)));
  } else {
    // Esc followed by anything else is Esc, then that key.
    Emit(Key(1, kEsc));
    Reset();
    Ground(b);
  }
}

void KeyDecoder::Csi(unsigned char b) {
  if (seq_.empty() && b == '[') {
    state_ = State::LinuxFn;
  } else if (seq_.empty() && b == 'M') {
    state_ = State::Mouse;
  } else if (b >= 0x20 && b <= 0x3F) {
    if (seq_.size() < kLongestSequence) seq_.push_back(static_cast<char>(b));
  } else if (b >= 0x40 && b <= 0x7E) {
    DispatchCsi(b);
    Reset();
  } else {
    // Not part of any sequence: drop what was collected, take the byte anew.
    Reset();
    Ground(b);
  }
}

void KeyDecoder::Ss3(unsigned char b) {
  if ((b >= '0' && b <= '9') || b == ';') {  // modifier parameters
    if (seq_.size() < kLongestSequence) seq_.push_back(static_cast<char>(b));
    return;
  }
  Reset();
  if (int s = FinalScan(b)) Emit(ExtendedKey(static_cast<std::uint8_t>(s)));
  else if (b == 'M') Emit(Key(1, kEnter));  // keypad Enter
  else if (b >= 'j' && b <= 'y') Emit(Key(1, "*+,-./0123456789"[b - 'j']));  // keypad
  else if (b < 0x20 || b > 0x7E) Ground(b);
}

void KeyDecoder::DispatchCsi(unsigned char final) {
  // Private sequences (mouse, focus, replies) and intermediates: not keys.
  if (!seq_.empty() && (seq_[0] == '<' || seq_[0] == '=' || seq_[0] == '>' || seq_[0] == '?')) return;
  if (seq_.find_first_of(" !\"#$%&'()*+,-./") != std::string::npos) return;
  if (final == '~') {
    if (int s = TildeScan(FirstParameter(seq_))) Emit(ExtendedKey(static_cast<std::uint8_t>(s)));
  } else if (final == 'Z') {
    Emit(ExtendedKey(scan::kShiftTab));
  } else if (int s = FinalScan(final)) {
    // Modified forms (ESC [ 1 ; 5 A) count as the plain key. Keys carry no
    // first parameter but 1: ESC [ 12 ; 40 R is a cursor report, not F3.
    std::string first = seq_.substr(0, seq_.find(';'));
    if (first.empty() || first == "1") Emit(ExtendedKey(static_cast<std::uint8_t>(s)));
    // clang-format on
  }
}

}  // namespace kelto::console
