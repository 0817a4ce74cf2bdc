// Keys as the programs read them (ReadKey, WaitKey) and the notation tests
// type them in.

#include <string>
#include <vector>

#include "support/console_fixture.hpp"

namespace kelto::test {
namespace {

using KeysTest = ConsoleTest;

// Gives the keys in the notation that console::Keys parses, so the notation test can both print
// them and feed them back for a round trip.
std::string Names(const std::vector<console::Key>& keys) {
  std::string out;
  for (const console::Key& k : keys) out += console::KeyName(k);
  return out;
}

// WaitKey returns one byte at a time: an extended key gives a NUL first, and the scan code is held
// for the next call. <Up> thus takes two calls, 0 and 72, before "a" is reached.
TEST_F(KeysTest, WaitKeyHandsAnExtendedKeyOverInTwoCalls) {
  backend.Type("<Up>a<F12>");
  EXPECT_EQ(console::WaitKey(), std::string(1, '\0'));
  EXPECT_EQ(console::WaitKey(), std::string(1, static_cast<char>(72)));
  EXPECT_EQ(console::WaitKey(), "a");
  EXPECT_EQ(console::WaitKey(), std::string(1, '\0'));
  EXPECT_EQ(backend.KeysLeft(), 0u) << "the scan code comes without a further key";
  EXPECT_EQ(console::WaitKey(), std::string(1, static_cast<char>(134)));
  // A wait with no scripted key left throws instead of hanging the test.
  EXPECT_THROW(console::WaitKey(), console::ScriptExhausted);
}

// Type queues keys that arrive only once the program waits, so ReadKey misses them and AwaitKey
// gets them. TypeAhead makes them available at once.
TEST_F(KeysTest, ReadKeyNeverWaitsAndSeesOnlyKeysAlreadyTyped) {
  backend.Type("a");
  EXPECT_EQ(console::ReadKey(), "") << "a key typed later is not there yet";
  EXPECT_EQ(backend.KeysLeft(), 1u);
  EXPECT_EQ(console::AwaitKey(), "a");
  EXPECT_EQ(console::ReadKey(), "") << "no script left: still no wait";

  backend.TypeAhead("b<Down>");
  EXPECT_EQ(console::ReadKey(), "b");
  EXPECT_EQ(console::ReadKey(), console::ExtendedKey(80)) << "console::ReadKey gives an extended key whole";
  EXPECT_EQ(console::ReadKey(), "");
}

TEST_F(KeysTest, WaitingShowsTheScreenFirst) {
  console::PrintText("ready");
  backend.Type("x");
  console::AwaitKey();
  // Shown() is the screen as last presented, so this checks that the wait itself brought the
  // printed text out before it took the key.
  EXPECT_EQ(RowBytes(backend.Shown(), 1, 1, 5), "ready");
}

struct NotationCase {
  const char* notation;
  std::vector<console::Key> keys;
};

// A "<" opens a name or a number, so a literal one is written <Lt>, while ">" outside a name
// stands for itself. A bare number is a byte, so <130> is 0x82, and <Ext:83> is an extended key
// with that scan code.
TEST(KeyNotation, ParsesCharactersNamesAndCodes) {
  const NotationCase cases[] = {
      {"", {}},
      {"Ab 1", {"A", "b", " ", "1"}},
      {"<Enter><Esc><Bs><Tab>", {"\r", "\x1b", "\b", "\t"}},
      {"<Lt>x>", {"<", "x", ">"}},
      {"<Up><Down><Left><Right>",
       {console::ExtendedKey(72), console::ExtendedKey(80), console::ExtendedKey(75), console::ExtendedKey(77)}},
      {"<Home><End><PgUp><PgDn><Ins><Del>",
       {console::ExtendedKey(71), console::ExtendedKey(79), console::ExtendedKey(73), console::ExtendedKey(81),
        console::ExtendedKey(82), console::ExtendedKey(83)}},
      {"<F1><F10><F11><F12>",
       {console::ExtendedKey(59), console::ExtendedKey(68), console::ExtendedKey(133), console::ExtendedKey(134)}},
      {"<Ext:83><7><130>", {console::ExtendedKey(83), "\x07", "\x82"}},
      {"Smith<Enter><Up><Esc>", {"S", "m", "i", "t", "h", "\r", console::ExtendedKey(72), "\x1b"}},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(std::string("notation ") + c.notation);
    // Compared as names first, because that failure is readable; the comparison of the keys
    // themselves is the exact one.
    EXPECT_EQ(Names(console::Keys(c.notation)), Names(c.keys));
    EXPECT_EQ(console::Keys(c.notation), c.keys);
    // The readable names parse back to the same keys.
    EXPECT_EQ(console::Keys(Names(c.keys)), c.keys);
  }
  // An unknown name and a missing ">" both throw, so a typing mistake in a test's script cannot
  // pass as ordinary text.
  EXPECT_THROW(console::Keys("<Nope>"), std::invalid_argument);
  EXPECT_THROW(console::Keys("<Up"), std::invalid_argument);
}

}  // namespace
}  // namespace kelto::test
