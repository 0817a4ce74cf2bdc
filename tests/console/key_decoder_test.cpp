// Terminal byte sequences to PC keys.

#include "console/key_decoder.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "text/cp437.hpp"

namespace kelto::test {
namespace {

// Each row becomes one test: its chunks go to a fresh KeyDecoder in order, the delay is fired if
// asked for, the finished keys are drained, and both they and the absence of pending bytes are
// checked. Keeping the chunks apart lets a row cut a sequence between two reads.
struct DecodeCase {
  const char* name;
  std::vector<std::string> feeds;  // bytes as they arrive, one Feed each
  bool timeout;                    // the escape delay passes at the end
  const char* keys;                // expected, in key notation
};

// The brackets keep chunk boundaries visible in a failure trace: the feeds ESC [ and 1;5A read
// "[ESC [ ][1 ; 5 A ]".
std::string Printable(const std::vector<std::string>& feeds) {
  std::string out;
  for (const auto& f : feeds) {
    out += "[";
    // Read as unsigned so that a UTF-8 byte such as 0xc3 counts as 195, not as a negative number
    // where char is signed.
    for (unsigned char c : f) {
      if (c == 0x1b)
        out += "ESC ";
      else if (c < 32 || c >= 127)
        out += "\\x" + std::to_string(c) + " ";
      else
        out += std::string(1, static_cast<char>(c)) + " ";
    }
    out += "]";
  }
  return out;
}

// Joined names make a mismatch readable, since raw keys hold control and NUL bytes that print
// badly.
std::string Names(const std::vector<console::Key>& keys) {
  std::string out;
  for (const console::Key& k : keys) out += console::KeyName(k);
  return out;
}

class KeyDecoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(KeyDecoding, GivesThePcKeys) {
  const DecodeCase& c = GetParam();
  SCOPED_TRACE(std::string(c.name) + ": fed " + Printable(c.feeds));
  console::KeyDecoder decoder;
  // One decoder takes all the chunks, so a sequence cut in two is completed from the state the
  // earlier Feed left.
  for (const auto& f : c.feeds) decoder.Feed(f);
  // The delay passes only after the last chunk. Split rows therefore depend on the decoder waiting
  // between feeds, and rows with true need the delay to settle an ambiguous prefix.
  if (c.timeout) decoder.Timeout();
  std::vector<console::Key> got;
  while (decoder.HasKey()) got.push_back(decoder.Next());
  // The expected text is parsed into keys and named again, so both sides have the same spelling
  // whatever form the row used.
  EXPECT_EQ(Names(got), Names(console::Keys(c.keys)));
  // This matters most for rows that expect no key: a dropped mouse report or unknown sequence must
  // be consumed to its last byte.
  EXPECT_FALSE(decoder.Pending()) << "nothing may stay half decoded";
}

// Shorthand for input that arrives in one read; rows with several chunks spell out DecodeCase.
DecodeCase Case(const char* name, std::string bytes, const char* keys, bool timeout = false) {
  return {name, {std::move(bytes)}, timeout, keys};
}

// Some literals are broken in two because a hex escape in C++ takes every hex digit after it:
// "\x1b" "a" is ESC and a, while "\x1ba" would be a single escape. Keep the break when a row has a
// digit or a letter from a to f after such an escape.
const DecodeCase kCases[] = {
    // clang-format off
    Case("plain letters and digits", "aZ 7", "aZ 7"),
    Case("up", "\x1b[A", "<Up>"),
    Case("down", "\x1b[B", "<Down>"),
    Case("right", "\x1b[C", "<Right>"),
    Case("left", "\x1b[D", "<Left>"),
    Case("application up", "\x1bOA", "<Up>"),
    Case("application left", "\x1bOD", "<Left>"),
    Case("home csi H", "\x1b[H", "<Home>"),
    Case("end csi F", "\x1b[F", "<End>"),
    Case("home ss3 H", "\x1bOH", "<Home>"),
    Case("end ss3 F", "\x1bOF", "<End>"),
    Case("home 1~", "\x1b[1~", "<Home>"),
    Case("end 4~", "\x1b[4~", "<End>"),
    Case("home 7~", "\x1b[7~", "<Home>"),
    Case("end 8~", "\x1b[8~", "<End>"),
    Case("insert", "\x1b[2~", "<Ins>"),
    Case("delete", "\x1b[3~", "<Del>"),
    Case("page up", "\x1b[5~", "<PgUp>"),
    Case("page down", "\x1b[6~", "<PgDn>"),
    Case("F1-F4 ss3", "\x1bOP\x1bOQ\x1bOR\x1bOS", "<F1><F2><F3><F4>"),
    Case("F1-F5 11~-15~", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~\x1b[15~", "<F1><F2><F3><F4><F5>"),
    Case("F6-F10 17~-21~", "\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~", "<F6><F7><F8><F9><F10>"),
    Case("F11 F12", "\x1b[23~\x1b[24~", "<F11><F12>"),
    Case("linux console F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", "<F1><F2><F3><F4><F5>"),
    Case("ctrl up", "\x1b[1;5A", "<Up>"),
    Case("shift left", "\x1b[1;2D", "<Left>"),
    Case("ctrl delete", "\x1b[3;5~", "<Del>"),
    Case("shift F1", "\x1b[1;2P", "<F1>"),
    Case("backspace 127", "\x7f", "<Bs>"),
    Case("backspace 8", "\x08", "<Bs>"),
    Case("enter 13", "\r", "<Enter>"),
    Case("enter 10", "\n", "<Enter>"),
    Case("esc alone after the delay", "\x1b", "<Esc>", true),
    Case("esc twice", "\x1b\x1b", "<Esc><Esc>", true),
    Case("alt letters, either case", "\x1b" "a\x1b" "A\x1bq\x1bm\x1bZ", "<Ext:30><Ext:30><Ext:16><Ext:50><Ext:44>"),
    Case("alt digits and their shifted signs", "\x1b" "1\x1b!\x1b" "0\x1b=", "<Ext:120><Ext:120><Ext:129><Ext:131>"),
    Case("alt n m comma period", "\x1bn\x1bm\x1b,\x1b.", "<Ext:49><Ext:50><Ext:51><Ext:52>"),
    Case("alt backspace and enter", "\x1b\x7f\x1b\r", "<Ext:14><Ext:28>"),
    Case("alt [ after the delay", "\x1b[", "<Ext:26>", true),
    Case("alt o", "\x1bo", "<Ext:24>"),
    Case("alt O after the delay", "\x1bO", "<Ext:24>", true),
    Case("esc then a control key", "\x1b\t", "<Esc><Tab>"),
    Case("esc then a blank", "\x1b x", "<Esc> x"),
    Case("e acute", "\xc3\xa9", "<130>"),
    Case("one half", "\xc2\xbd", "<171>"),
    Case("capital e acute", "\xc3\x89", "<144>"),
    Case("box corner typed", "\xe2\x95\x94", "<201>"),
    Case("euro sign as its letters", "a\xe2\x82\xac" "b", "a<Text:EUR>b"),
    Case("L stroke transliterated", "\xc5\x81" "a", "La"),
    Case("symbol without a letter dropped", "\xe2\x98\x83", ""),
    Case("emoji dropped", "\xf0\x9f\x98\x80" "z", "z"),
    Case("stray continuation byte dropped", "\xa9x", "x"),
    Case("unknown tilde", "a\x1b[99~b", "ab"),
    Case("number too big for any key", "a\x1b[4294967298~b", "ab"),
    Case("private mode", "a\x1b[?1hb", "ab"),
    Case("bracketed paste start", "\x1b[200~", ""),
    Case("x10 mouse", "x\x1b[M !!y", "xy"),
    Case("x10 mouse with letter bytes", "\x1b[MAbc", ""),
    Case("sgr mouse press", "\x1b[<0;1;1M", ""),
    Case("sgr mouse release", "q\x1b[<0;10;5mr", "qr"),
    Case("focus in", "\x1b[I", ""),
    Case("focus out", "\x1b[O", ""),
    Case("cursor report", "\x1b[12;40R", ""),
    Case("keys after unknown keep coming", "\x1b[99~\x1b[A", "<Up>"),
    DecodeCase{"split csi", {"\x1b[", "1;5A"}, false, "<Up>"},
    DecodeCase{"split after esc", {"\x1b", "[B"}, false, "<Down>"},
    DecodeCase{"split tilde", {"\x1b[2", "4~"}, false, "<F12>"},
    DecodeCase{"split utf-8", {"\xc3", "\xa9"}, false, "<130>"},
    DecodeCase{"split mouse", {"\x1b[M", " !", "!k"}, false, "k"},
    // clang-format on
};

// The row name becomes part of the test name, where googletest accepts only letters, digits and
// underscores and wants no duplicates. Two row names must therefore differ in more than
// punctuation.
INSTANTIATE_TEST_SUITE_P(Sequences, KeyDecoding, ::testing::ValuesIn(kCases), [](const auto& test_info) {
  std::string n = test_info.param.name;
  for (char& ch : n)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return n;
});

// ESC is a key and also the first byte of the arrow and function key sequences, so on its own it
// is pending, not yet a key, until the delay decides.
TEST(KeyDecoder, AnEscWaitsForTheDelayBeforeItIsTheEscKey) {
  console::KeyDecoder decoder;
  decoder.Feed("\x1b");
  EXPECT_TRUE(decoder.Pending());
  EXPECT_FALSE(decoder.HasKey());
  decoder.Timeout();
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.Next(), console::Key(1, console::kEsc));
  EXPECT_FALSE(decoder.Pending());
}

TEST(KeyDecoder, CountsTheTypedCharactersItRefusesForTheBell) {
  console::KeyDecoder decoder;
  decoder.Feed(
      "\xe2\x98\x83"
      "a\xf0\x9f\x98\x80\xe2\x98\xba\xc3\xbc");  // ☃ a 😀 ☺ ü
  // The snowman, the emoji and the smiley are refused, while a and ü are taken; reading the count
  // also resets it.
  EXPECT_EQ(decoder.TakeRefused(), 3);
  EXPECT_EQ(decoder.TakeRefused(), 0) << "each refusal rings once";
  EXPECT_EQ(decoder.Next(), "a");
  // ü arrives as its code page 437 byte 0x81 directly after a, so the refused characters between
  // them left no key behind.
  EXPECT_EQ(decoder.Next(), "\x81");
  EXPECT_FALSE(decoder.HasKey());
  decoder.Feed("\xc3");  // a character cut short is not a refusal
  decoder.Timeout();
  EXPECT_EQ(decoder.TakeRefused(), 0);
}

// The decoder has to remember how the current word began. In Παπ the Π has no code page 437 byte
// and turns into P, so the α and π after it become a and p. In Σωκ the Σ has already gone out as
// itself when ω becomes o.
TEST(KeyDecoder, TypedGreekIsRomanisedAsTheWholeWordWouldBe) {
  struct {
    const char* typed;
    const char* keys;  // the keys' code page 437 text, as glyphs
  } const cases[] = {
      {"Παπ", "Pap"},      // α and π, which code page 437 has, follow Π
      {"Σωκ", "Σok"},      // a letter typed is not changed by those after it
      {"σ", "σ"},          // a Greek letter code page 437 has, alone
      {"απ Πα", "απPa"},   // the blank starts a new word
      {"Πουλ", "Poul"},    // ου is ou
      {"김민", "Gimmin"},  // Hangul, a capital only at the word's start
      {"Żółć", "Zólc"},    // Latin as before
  };
  for (const auto& c : cases) {
    // A fresh decoder for each word, so that no word state carries over from the case before.
    console::KeyDecoder decoder;
    decoder.Feed(c.typed);
    std::string keys;
    while (decoder.HasKey()) {
      console::Key key = decoder.Next();
      // Blanks are left out of the collected text, which is why "απ Πα" is expected as "απPa".
      if (key != " ") keys += key;
    }
    // Keys carry code page 437 bytes while the table is written in UTF-8, so the expected text is
    // converted before comparing.
    EXPECT_EQ(keys, text::Cp437FromUtf8(c.keys)) << c.typed;
  }
}

// Once parameters have followed ESC [ there is no Alt key to fall back on, unlike ESC [ alone,
// which the delay turns into <Ext:26>.
TEST(KeyDecoder, AnUnfinishedSequenceIsDroppedAtTheDelay) {
  console::KeyDecoder decoder;
  decoder.Feed("\x1b[1;");
  EXPECT_TRUE(decoder.Pending());
  decoder.Timeout();
  EXPECT_FALSE(decoder.HasKey());
  // A complete sequence straight afterwards shows that the dropped "1;" left nothing behind to
  // spoil it.
  decoder.Feed("\x1b[C");
  ASSERT_TRUE(decoder.HasKey());
  EXPECT_EQ(decoder.Next(), console::ExtendedKey(77));
}

}  // namespace
}  // namespace kelto::test
