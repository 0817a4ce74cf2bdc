// The kept printouts: each framed by its length, so any bytes may be in one,
// and a torn end never costs the printouts before it.

#include "printer/printout_archive.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "printout/scratch_dir.hpp"

namespace kelto::test {
namespace {

// Checks how printouts are framed in text and how an archive file grows, recovers and is cleared.
// FormatPrintout builds the expected bytes for both tests, ParsePrintouts is tried on whole and
// damaged text, and PrintoutArchive does the same work on a real file in a scratch directory.
TEST(PrintoutArchive, ParsesWholePrintoutsAndStopsAtATornEnd) {
  const std::string a = printer::FormatPrintout("\x1bW1\r\nAB\r\n");
  // Fourteen bytes, NUL included, that start like a header of their own; the parser must go by the
  // outer length and not look inside.
  const std::string tricky = printer::FormatPrintout(std::string("printout 9\n\0\xff\n", 14));
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> printouts;
    std::size_t whole;
  };
  // An empty printout is just its header, "printout 0" and a newline, 11 bytes. In the last row a
  // whole printout follows foreign text, yet none is found: parsing does not skip ahead.
  const std::vector<Case> cases = {
      {"none", "", {}, 0},
      {"one", a, {"\x1bW1\r\nAB\r\n"}, a.size()},
      {"bytes that look like a header, inside one",
       a + tricky,
       {"\x1bW1\r\nAB\r\n", std::string("printout 9\n\0\xff\n", 14)},
       a.size() + tricky.size()},
      {"an empty printout", printer::FormatPrintout(""), {""}, 11},
      {"bytes cut short", a + "printout 50\nABC", {"\x1bW1\r\nAB\r\n"}, a.size()},
      {"a header cut short", a + "printout 1", {"\x1bW1\r\nAB\r\n"}, a.size()},
      {"a length that is no number", a + "printout x1\nA", {"\x1bW1\r\nAB\r\n"}, a.size()},
      {"something else", "%PDF-1.5\n" + a, {}, 0},
  };
  for (const Case& c : cases) {
    // No row expects 99, so the parser must set the value even when it finds nothing.
    std::size_t whole = 99;
    EXPECT_EQ(printer::ParsePrintouts(c.text, whole), c.printouts) << c.what;
    EXPECT_EQ(whole, c.whole) << c.what;
  }
}

TEST(PrintoutArchive, AddsAfterTheWholePrintoutsAndClearRemovesTheFile) {
  ScratchDir dir;
  printer::PrintoutArchive archive(dir.File("z.pdf.printouts"));
  EXPECT_EQ(archive.Add("one"), std::vector<std::string>{"one"});
  // Promises 40 bytes but brings 4, like a write that was cut off. The next Add must drop this
  // end, or the file would not match the two printouts below.
  std::ofstream(archive.Path(), std::ios::app) << "printout 40\ntorn";
  EXPECT_EQ(archive.Add("two"), (std::vector<std::string>{"one", "two"}));
  std::ifstream in(archive.Path(), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}),
            printer::FormatPrintout("one") + printer::FormatPrintout("two"));
  archive.Clear();
  EXPECT_FALSE(std::filesystem::exists(archive.Path()));
  archive.Clear();  // nothing to remove is no failure
  EXPECT_EQ(archive.Add("three"), std::vector<std::string>{"three"});
}

}  // namespace
}  // namespace kelto::test
