// Keys as the programs read them (ReadKey, WaitKey) and the notation tests
// type them in.

#include <string>
#include <vector>

#include "support/console_fixture.hpp"

namespace kelto::test {
namespace {

using KeysTest = ConsoleTest;

std::string Names(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) out += KeyName(k);
  return out;
}

TEST_F(KeysTest, WaitKeyHandsAnExtendedKeyOverInTwoCalls) {
  backend.Type("<Up>a<F12>");
  EXPECT_EQ(WaitKey(), std::string(1, '\0'));
  EXPECT_EQ(WaitKey(), std::string(1, static_cast<char>(72)));
  EXPECT_EQ(WaitKey(), "a");
  EXPECT_EQ(WaitKey(), std::string(1, '\0'));
  EXPECT_EQ(backend.KeysLeft(), 0u) << "the scan code comes without a further key";
  EXPECT_EQ(WaitKey(), std::string(1, static_cast<char>(134)));
  EXPECT_THROW(WaitKey(), ScriptExhausted);
}

TEST_F(KeysTest, ReadKeyNeverWaitsAndSeesOnlyKeysAlreadyTyped) {
  backend.Type("a");
  EXPECT_EQ(ReadKey(), "") << "a key typed later is not there yet";
  EXPECT_EQ(backend.KeysLeft(), 1u);
  EXPECT_EQ(AwaitKey(), "a");
  EXPECT_EQ(ReadKey(), "") << "no script left: still no wait";

  backend.TypeAhead("b<Down>");
  EXPECT_EQ(ReadKey(), "b");
  EXPECT_EQ(ReadKey(), ExtendedKey(80)) << "ReadKey gives an extended key whole";
  EXPECT_EQ(ReadKey(), "");
}

TEST_F(KeysTest, WaitingShowsTheScreenFirst) {
  PrintText("ready");
  backend.Type("x");
  AwaitKey();
  EXPECT_EQ(RowBytes(backend.Shown(), 1, 1, 5), "ready");
}

struct NotationCase {
  const char* notation;
  std::vector<Key> keys;
};

TEST(KeyNotation, ParsesCharactersNamesAndCodes) {
  const NotationCase cases[] = {
      {"", {}},
      {"Ab 1", {"A", "b", " ", "1"}},
      {"<Enter><Esc><Bs><Tab>", {"\r", "\x1b", "\b", "\t"}},
      {"<Lt>x>", {"<", "x", ">"}},
      {"<Up><Down><Left><Right>", {ExtendedKey(72), ExtendedKey(80), ExtendedKey(75), ExtendedKey(77)}},
      {"<Home><End><PgUp><PgDn><Ins><Del>",
       {ExtendedKey(71), ExtendedKey(79), ExtendedKey(73), ExtendedKey(81), ExtendedKey(82), ExtendedKey(83)}},
      {"<F1><F10><F11><F12>", {ExtendedKey(59), ExtendedKey(68), ExtendedKey(133), ExtendedKey(134)}},
      {"<Ext:83><7><130>", {ExtendedKey(83), "\x07", "\x82"}},
      {"Smith<Enter><Up><Esc>", {"S", "m", "i", "t", "h", "\r", ExtendedKey(72), "\x1b"}},
  };
  for (const NotationCase& c : cases) {
    SCOPED_TRACE(std::string("notation ") + c.notation);
    EXPECT_EQ(Names(Keys(c.notation)), Names(c.keys));
    EXPECT_EQ(Keys(c.notation), c.keys);
    // The readable names parse back to the same keys.
    EXPECT_EQ(Keys(Names(c.keys)), c.keys);
  }
  EXPECT_THROW(Keys("<Nope>"), std::invalid_argument);
  EXPECT_THROW(Keys("<Up"), std::invalid_argument);
}

}  // namespace
}  // namespace kelto::test
