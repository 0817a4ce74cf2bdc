#pragma once
// Turns the bytes a terminal sends into PC keys: escape sequences of the
// cursor and function keys become 0 plus the scan code, Backspace (127 or 8)
// becomes 8, Enter (13 or 10) 13, a typed UTF-8 character its key by
// text/typed_letters.hpp, or nothing and a refusal. ESC and a key's character
// before the escape delay is Alt with that key, the PC's 0 and scan code
// (Alt+A 0 30, Alt+1 0 120). A lone ESC becomes Esc
// once the escape delay has passed (Timeout).
// Sequences it does not know are dropped whole, never turned into letters.

#include <deque>
#include <string>
#include <string_view>
#include <utility>

#include "console/keys.hpp"
#include "text/typed_letters.hpp"

namespace kelto::console {

class KeyDecoder {
 public:
  void Feed(std::string_view bytes);
  // No byte came within the escape delay: a waiting ESC is the Esc key, an
  // unfinished sequence or character is dropped.
  void Timeout();
  // Bytes wait for more to tell what they are (the caller waits the escape
  // delay before calling Timeout).
  bool Pending() const { return state_ != State::Ground; }
  bool HasKey() const { return !keys_.empty(); }
  Key Next();  // the oldest decoded key; only when HasKey()
  // Typed characters refused since the last call (no code page 437 form):
  // the caller sounds the bell for them.
  int TakeRefused() { return std::exchange(refused_, 0); }

 private:
  enum class State { Ground, Escape, Csi, Ss3, LinuxFn, Mouse, Utf8 };
  void Byte(unsigned char b);
  void Ground(unsigned char b);
  void Escape(unsigned char b);
  void Csi(unsigned char b);
  void Ss3(unsigned char b);
  void DispatchCsi(unsigned char final);
  void TypedCharacter(char32_t ch);
  void Emit(Key k) { keys_.push_back(std::move(k)); }
  void Reset() {
    state_ = State::Ground;
    seq_.clear();
  }

  State state_ = State::Ground;
  std::string seq_;  // parameter and intermediate bytes of a sequence
  int need_ = 0;     // continuation bytes a UTF-8 character still needs
  char32_t codepoint_ = 0;
  std::deque<Key> keys_;
  int refused_ = 0;
  text::TypedLetters typed_;  // a word's letters in the script it is written in
};

}  // namespace kelto::console
