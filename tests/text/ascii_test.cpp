// Trimming removes only the blanks of the set asked for, and case changes
// touch only the ASCII letters: code page 437 and UTF-8 bytes pass through.

#include "text/ascii.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace kelto::test {
namespace {

struct TrimCase {
  std::string_view text;
  std::string_view blanks;
  std::string_view both;
  std::string_view end;
};

TEST(Ascii, TrimsOnlyTheBlanksOfTheSetAsked) {
  const TrimCase cases[] = {
      {"  Mc Donald  ", text::kSpaces, "Mc Donald", "  Mc Donald"},
      {"\tname\t", text::kSpaces, "\tname\t", "\tname\t"},
      {" \t1.5 mm\t ", text::kSpacesAndTabs, "1.5 mm", " \t1.5 mm"},
      {"\r\nvalue \r", text::kSpacesAndTabs, "\r\nvalue \r", "\r\nvalue \r"},
      {"\r\n value \t\r\n", text::kBlanksAndBreaks, "value", "\r\n value"},
      {"\xA0x\xA0", text::kBlanksAndBreaks, "\xA0x\xA0", "\xA0x\xA0"},  // a no-break space is not a blank
      {"    ", text::kSpaces, "", ""},
      {"", text::kBlanksAndBreaks, "", ""},
  };
  for (const TrimCase& c : cases) {
    SCOPED_TRACE("\"" + std::string(c.text) + "\"");
    EXPECT_EQ(text::Trim(c.text, c.blanks), c.both);
    EXPECT_EQ(text::TrimEnd(c.text, c.blanks), c.end);
  }
}

// The parsers go on from where a trimmed text ends, by its address in the
// text it came from.
TEST(Ascii, TrimmedTextStaysWithinTheText) {
  const std::string_view text = "  12  ";
  const std::string_view blank = "   ";
  EXPECT_EQ(text::Trim(text).data(), text.data() + 2);
  EXPECT_EQ(text::Trim(blank).data(), blank.data() + blank.size());
  EXPECT_EQ(text::TrimEnd(blank).data(), blank.data());
}

TEST(Ascii, CaseChangesExactlyTheAsciiLetters) {
  for (int code = 0; code < 256; ++code) {
    const char c = static_cast<char>(code);
    SCOPED_TRACE(code);
    const bool lower = code >= 'a' && code <= 'z', upper = code >= 'A' && code <= 'Z';
    EXPECT_EQ(text::AsciiUpperChar(c), lower ? static_cast<char>(code - 32) : c);
    EXPECT_EQ(text::AsciiLowerChar(c), upper ? static_cast<char>(code + 32) : c);
  }
}

TEST(Ascii, CaseOfWholeTexts) {
  // ü and Ü in code page 437, then é in UTF-8: neither is an ASCII letter.
  EXPECT_EQ(text::AsciiUpper("begin:vcard \x81\x9a caf\xC3\xA9 @[`{"), "BEGIN:VCARD \x81\x9a CAF\xC3\xA9 @[`{");
  EXPECT_EQ(text::AsciiLower("[FORMAT] \x9a\xC3\x89"), "[format] \x9a\xC3\x89");
  EXPECT_EQ(text::AsciiUpper(""), "");
}

}  // namespace
}  // namespace kelto::test
