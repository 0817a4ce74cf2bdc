// Bytes as hex digits and back, as the journal and the change log keep
// them: every byte value, and nothing but two hex digits a byte read back.

#include "text/hex.hpp"

#include <gtest/gtest.h>

namespace kelto::text {
namespace {

TEST(Hex, EveryByteGoesAndComesBack) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  std::string hex;
  AppendHex(hex, all);
  ASSERT_EQ(hex.size(), 512u);
  EXPECT_EQ(hex.substr(0, 6), "000102");
  EXPECT_EQ(hex.substr(20, 2), "0a");
  EXPECT_EQ(hex.substr(510), "ff");
  std::string back(256, '?');
  ASSERT_TRUE(ReadHex(hex, back.data(), back.size()));
  EXPECT_EQ(back, all);
}

TEST(Hex, OnlyTwoDigitsAByteAreRead) {
  struct Case {
    const char* hex;
    bool read;
  };
  const Case cases[] = {
      {"4a0b", true}, {"4A0B", true},  {"4a0b77", true},  // digits past the bytes asked for stay
      {"4a0", false}, {" a0b", false}, {"+a0b", false},  {"4g0b", false}, {"-10b", false},
  };
  for (const Case& c : cases) {
    char bytes[2] = {};
    EXPECT_EQ(ReadHex(c.hex, bytes, 2), c.read) << c.hex;
    if (c.read) {
      EXPECT_EQ(std::string(bytes, 2), "\x4a\x0b") << c.hex;
    }
  }
}

}  // namespace
}  // namespace kelto::text
