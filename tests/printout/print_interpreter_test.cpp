// The printer stream as the paper would show it: every printout the two
// programs send, the commands a printer setup may add, and what a printer
// does with the rest.

#include <gtest/gtest.h>

#include "package_streams.hpp"
#include "printed_runs.hpp"
#include "printout/escp/print_interpreter.hpp"

namespace kelto::test {
namespace {

// Pitches in characters per inch, as the expected runs give them.
constexpr double kPica = 10;
constexpr double kDouble = 5;
// A condensed character is 7/120 inch wide, about 17.14 to the inch.
constexpr double kCondensed = 120.0 / 7;

// Shows control bytes as decimal numbers in failure messages: ESC W1 becomes <27>W1. The loop
// takes unsigned chars, since bytes above 127 could otherwise be negative and pass for control
// bytes.
std::string Printable(const std::string& bytes) {
  std::string shown;
  for (unsigned char c : bytes) shown += c < 32 ? "<" + std::to_string(c) + ">" : std::string(1, static_cast<char>(c));
  return shown;
}

// A stream and what it leaves on paper. A run is given as its line from 0, its start in inches,
// its pitch and its text; lines_fed counts lines of 1/6 inch.
struct PrintoutCase {
  const char* name;
  std::string bytes;
  std::vector<PrintedRun> runs;
  int lines_fed;
};

class PackagePrintout : public ::testing::TestWithParam<PrintoutCase> {};

// Compares the runs, then the paper fed, which also covers the empty lines that leave no run. No
// sequence may be skipped, so every command in these streams has to be understood.
TEST_P(PackagePrintout, LandsOnThePaperAsRunsOfText) {
  const PrintoutCase& c = GetParam();
  printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream(c.bytes);
  EXPECT_EQ(Runs(printed), c.runs) << Printable(c.bytes);
  EXPECT_EQ(printed.paperFed, c.lines_fed * printout::escp::kLineSpacing6);
  EXPECT_EQ(printed.skippedSequences, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryPrintout, PackagePrintout,
    ::testing::Values(
        PrintoutCase{"Standard",
                     StandardJob({"JOHN SMITH", "123 MAIN ST", "", "SPRINGFIELD"}, 2),
                     // clang-format off
                     {{0, 0, kPica, "JOHN SMITH"}, {1, 0, kPica, "123 MAIN ST"}, {3, 0, kPica, "SPRINGFIELD"},
                      {6, 0, kPica, "JOHN SMITH"}, {7, 0, kPica, "123 MAIN ST"}, {9, 0, kPica, "SPRINGFIELD"}},
                     // clang-format on
                     12},
        PrintoutCase{"DoubleWidth",
                     DoubleJob({"BIG", "  TWO", "3", "4"}, 1),
                     {{1, 0, kDouble, "BIG"}, {2, 0.4, kDouble, "TWO"}, {3, 0, kDouble, "3"}, {4, 0, kDouble, "4"}},
                     8},
        PrintoutCase{"Compressed",
                     CompressedJob({"a", "b", "c", "d", "e", "f", "g", "  h"}, 1),
                     // clang-format off
                     {{1, 0, kCondensed, "a"}, {2, 0, kCondensed, "b"}, {3, 0, kCondensed, "c"},
                      {4, 0, kCondensed, "d"}, {5, 0, kCondensed, "e"}, {6, 0, kCondensed, "f"},
                      {7, 0, kCondensed, "g"}, {8, 2 * 7.0 / 120, kCondensed, "h"}},
                     // clang-format on
                     12},
        PrintoutCase{"Envelope",
                     EnvelopeJob("ANN LEE", "9 ELM RD", "DOVER DE", "19901"),
                     {{1, 0, kDouble, "ANN LEE"},
                      {2, 0, kDouble, "9 ELM RD"},
                      {3, 0, kDouble, "DOVER DE"},
                      {4, 2.8, kDouble, "19901"}},
                     6},
        PrintoutCase{"PrinterTest",
                     PrinterTestLabel(),
                     {{1, 0, kDouble, "Line 1 TEST - KELTO 5.01"},
                      {2, 1.6, kDouble, "Line 2"},
                      {3, 0, kDouble, "123456789012345678901234"},
                      {4, 3.4, kDouble, "-Thanks"}},
                     8},
        PrintoutCase{"DatabaseLabel",
                     DatabaseLabel("JOHN", "SMITH", "123 MAIN ST", "SPRINGFIELD IL 62701"),
                     {{0, 0, kPica, "JOHN"},
                      {1, 0, kPica, "SMITH"},
                      {2, 0, kPica, "123 MAIN ST"},
                      {3, 0, kPica, "SPRINGFIELD IL 62701"}},
                     6}),
    [](const auto& test_info) { return std::string(test_info.param.name); });

// Looks at single characters because the expected runs leave out the blanks that fill a field.
TEST(PrintInterpreter, FullWidthFieldsPrintTheirBlanks) {
  // The last blank of FirstName stands in column 10, on the first line.
  printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream(DatabaseLabel("JOHN", "SMITH", "", ""));
  ASSERT_GE(printed.chars.size(), 11u);
  // Index 9 is the tenth character, the last of the ten-wide first field, and starts nine pica
  // widths from the left.
  EXPECT_EQ(printed.chars[9],
            (printout::escp::PrintedChar{' ', 0, 9 * printout::escp::kPicaWidth, 0, printout::escp::kPicaWidth}));
  EXPECT_EQ(printed.chars[10],
            (printout::escp::PrintedChar{'S', 1, 0, printout::escp::kLineSpacing6, printout::escp::kPicaWidth}));
}

// The P appended to each job shows the mode left behind: the line that switches it off has to take
// effect before the stream ends.
TEST(PrintInterpreter, ModesEndWithTheirPrintout) {
  // After a double-width or compressed job the next text is pica again.
  for (const std::string& job : {DoubleJob({"X"}, 1), CompressedJob({"X"}, 1), EnvelopeJob("A", "B", "C", "D")}) {
    printout::escp::PrintedStream after = printout::escp::InterpretPrintStream(job + "P");
    EXPECT_EQ(after.chars.back().width, printout::escp::kPicaWidth) << Printable(job);
  }
}

TEST(PrintInterpreter, CommandsOfAPrinterSetup) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<PrintedRun> runs;
  };
  // Condensed double width is half of 120/7 to the inch, so a character takes 14/120 inch; that is
  // where B stands after ESC @, which ends the modes but does not move the carriage. NUL bytes are
  // added as one-character strings because a plain literal would end at them. Literals are split
  // where the next letter could be read as part of a hex escape.
  const std::vector<Case> cases = {
      // clang-format off
      {"ESC W with the values 1 and 0", "\x1bW\x01" "A\r\n\x1bW" + std::string(1, '\0') + "B",
       {{0, 0, kDouble, "A"}, {1, 0, kPica, "B"}}},
      {"SI alone, cancelled by DC2", "\x0f" "A\x12" "B", {{0, 0, kCondensed, "A"}, {0, 7.0 / 120, kPica, "B"}}},
      {"condensed double width", "\x1b\x0f\x1bW1AB", {{0, 0, kCondensed / 2, "AB"}}},
      {"ESC @ ends every mode", "\x1bW1\x0f" "A\x1b@B", {{0, 0, kCondensed / 2, "A"}, {0, 14.0 / 120, kPica, "B"}}},
      {"LF returns the carriage too", "AB\nC", {{0, 0, kPica, "AB"}, {1, 0, kPica, "C"}}},
      // clang-format on
  };
  for (const Case& c : cases) EXPECT_EQ(Runs(printout::escp::InterpretPrintStream(c.bytes)), c.runs) << c.what;
}

// Each stream ends in an X whose height shows the sum of the feeds and page lengths before it.
TEST(PrintInterpreter, LineSpacingAndFormFeed) {
  struct Case {
    const char* what;
    std::string bytes;
    int y;  // of the last character
  };
  // ESC C measures its page from the line it is given on: after one line feed, a length of 12 puts
  // the next top of form at 13 lines, and the line feed in between does not add to it. Its lines
  // are counted at the spacing then in force, so 8 lines of 1/8 inch make a page of one inch.
  const std::vector<Case> cases = {
      // clang-format off
      {"ESC 0: 1/8 inch", "\x1b" "0\n\n\nX", 3 * printout::escp::kLineSpacing8},
      {"ESC 2 back to 1/6", "\x1b" "0\n\x1b" "2\nX", printout::escp::kLineSpacing8 + printout::escp::kLineSpacing6},
      {"FF: the next 11-inch page", "A\n\n\fX", printout::escp::kDefaultPageLength},
      {"FF at a top of form: a whole page", "\fX", printout::escp::kDefaultPageLength},
      {"ESC C n: n lines from here", "\n\x1b" "C\x0c\n\fX", printout::escp::kLineSpacing6 + 12 * printout::escp::kLineSpacing6},
      {"ESC C in the spacing of the moment", "\x1b" "0\x1b" "C\x08\fX", 8 * printout::escp::kLineSpacing8},
      {"ESC C NUL n: n inches", "\x1b" "C" + std::string(1, '\0') + "\x02\n\fX", 2 * printout::escp::kUnitsPerInch},
      {"ESC @ makes here the top of form", "\n\n\x1b@\x1b" "C\x03\fX", 2 * printout::escp::kLineSpacing6 + 3 * printout::escp::kLineSpacing6},
      // clang-format on
  };
  for (const Case& c : cases) {
    printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream(c.bytes);
    // Guards the calls to back() below, which need at least one character.
    ASSERT_FALSE(printed.chars.empty()) << c.what;
    EXPECT_EQ(printed.chars.back().y, c.y) << c.what;
    EXPECT_EQ(printed.chars.back().x, 0) << c.what;
    EXPECT_EQ(printed.skippedSequences, 0) << c.what;
  }
}

// The pitches and feeds a fitted label and an offset use: where the last
// character lands, its y given in the 1/216 inch of ESC J and ESC 3 and
// found within the 1/360 inch a character is placed on, so that a feed
// rounded at each command shows.
TEST(PrintInterpreter, PitchesAndFeedsInTheirOwnUnits) {
  struct Case {
    const char* what;
    std::string bytes;
    double pitch;  // cpi of the last character
    double x;      // inches
    int y216;      // 1/216 inch
    // Commands skipped; only the page length counted in lines of no height sets it.
    int skipped = 0;
  };
  // A NUL as a string of length 1, since a literal would be taken as empty.
  const std::string nul(1, '\0');
  // The byte after ESC J is a distance whatever its value, so 13 there feeds 13/216 inch and does
  // not return the carriage. Feeds add up in their own unit: 255 and 1 make 256, and a line at
  // 1/216 followed by one at 1/6 makes 1 + 36 = 37. The default page is 66 lines of 36/216, which
  // is 11 inches, and still holds when the spacing is zero.
  const std::vector<Case> cases = {
      // clang-format off
      {"ESC M: elite, 12 cpi", "\x1bM" "AB", 12, 1.0 / 12, 0},
      {"ESC P: pica again", "\x1bM" "A\x1bP" "B", 10, 1.0 / 12, 0},
      {"ESC @ ends elite", "\x1bM" "A\x1b@B", 10, 1.0 / 12, 0},
      {"elite double width: 6 cpi", "\x1bM\x1bW1AB", 6, 1.0 / 6, 0},
      {"SI in pica: 120/7 cpi", "\x0f" "AB", kCondensed, 7.0 / 120, 0},
      {"SI in elite: 20 cpi", "\x1bM\x0f" "AB", 20, 1.0 / 20, 0},
      {"DC2 in elite: elite again", "\x1bM\x0f" "A\x12" "B", 12, 1.0 / 20, 0},
      {"ESC J n: n/216 inch down, the carriage stays", "AB\x1bJ\x24" "C", 10, 0.2, 36},
      {"ESC J 13 is a feed, not a CR", "A\x1bJ\x0d" "B", 10, 0.1, 13},
      {"ESC J twice adds up past 255", "\x1bJ\xff\x1bJ\x01X", 10, 0, 256},
      {"ESC J 1 three times: exactly 1/72 inch", "\x1bJ\x01\x1bJ\x01\x1bJ\x01X", 10, 0, 3},
      {"ESC 3 1 lines add up exactly", "\x1b" "3\x01\n\n\n\n\n\nX", 10, 0, 6},
      {"ESC J 0 feeds nothing", "A\x1bJ" + nul + "B", 10, 0.1, 0},
      {"ESC 3 n: lines of n/216 inch", "\x1b" "3\x12\n\nX", 10, 0, 36},
      {"ESC 3 then ESC 2", "\x1b" "3\x01\n\x1b" "2\nX", 10, 0, 37},
      {"ESC 3 0: lines on top of each other", "\x1b" "3" + nul + "A\nB", 10, 0, 0},
      {"FF at a spacing of nothing: the next page", "\x1b" "3" + nul + "\fX", 10, 0, 66 * 36},
      {"ESC C in lines of nothing is no length", "\x1b" "3" + nul + "\x1b" "C\x05\x1b" "2\fX", 10, 0, 66 * 36, 1},
      // clang-format on
  };
  for (const Case& c : cases) {
    printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream(c.bytes);
    ASSERT_FALSE(printed.chars.empty()) << c.what;
    const printout::escp::PrintedChar& last = printed.chars.back();
    EXPECT_DOUBLE_EQ(last.Pitch(), c.pitch) << c.what;
    EXPECT_DOUBLE_EQ(printout::escp::Inches(last.x), c.x) << c.what;
    // The tolerance is just under one placing unit. Three feeds of 1/216 inch make 5/360; rounding
    // each up to 2/360 would give 6/360, a whole unit off, and fail.
    EXPECT_NEAR(printout::escp::Inches(last.y), c.y216 / 216.0, 0.99 / printout::escp::kUnitsPerInch) << c.what;
    EXPECT_EQ(printed.skippedSequences, c.skipped) << c.what;
  }
}

// A skipped command has to take its parameters and data with it, or they would print as text
// between A and B.
TEST(PrintInterpreter, OtherBytesAndCommandsAreSkippedWhole) {
  struct Case {
    const char* what;
    std::string bytes;  // between "A" and "B"
    int sequences;
    int bytes_skipped;
  };
  // The length bytes decide how much goes: ESC K with a count of 3 is 4 bytes and 3 of data, 7 in
  // all. ESC * in mode 33 has 3 bytes a column, so two columns make 5 + 6 = 11. The data byte of
  // the extended command is a line feed value and must not move the paper. Bell and tab count as
  // two sequences, one byte each.
  const std::vector<Case> cases = {
      // clang-format off
      {"bold", "\x1b" "E", 1, 2},
      {"letter quality", "\x1bx\x01", 1, 3},
      {"bell and tab", "\x07\x09", 2, 2},
      {"DEL", "\x7f", 1, 1},
      {"graphics with data that looks like text", "\x1bK\x03" + std::string(1, '\0') + "XYZ", 1, 7},
      {"24-dot graphics", "\x1b*\x21\x02" + std::string(1, '\0') + "ABCDEF", 1, 11},
      {"tab stops up to NUL", "\x1b" "D\x08\x10" + std::string(1, '\0'), 1, 5},
      {"extended command", "\x1b(U\x01" + std::string(1, '\0') + "\x0a", 1, 6},
      {"ESC W with a value it does not take", "\x1bW2", 1, 3},
      {"a command unknown to the printer", "\x1b~", 1, 2},
  };
  for (const Case& c : cases) {
    printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream("A" + c.bytes + "B");
    // B directly after A shows that the skipped bytes neither printed nor moved the carriage; that
    // holds for the tab too.
    EXPECT_EQ(Runs(printed), (std::vector<PrintedRun>{{0, 0, kPica, "AB"}})) << c.what;
    EXPECT_EQ(printed.skippedSequences, c.sequences) << c.what;
    EXPECT_EQ(printed.skippedBytes, c.bytes_skipped) << c.what;
  }
  // The count asks for 5 data bytes and only 2 come. Those and the 4 bytes of the command are
  // skipped, 6 in all, and A alone prints.
  printout::escp::PrintedStream cut = printout::escp::InterpretPrintStream("A\x1bK\x05" + std::string(1, '\0') + "XY");
  EXPECT_EQ(cut.chars.size(), 1u) << "graphics cut short by the end of the stream";
  EXPECT_EQ(cut.skippedBytes, 6);
}

TEST(PrintInterpreter, ALineLongerThanTheCarriageWraps) {
  // 8 inches: 80 pica or 40 double-width characters; the 41st goes on
  // the next line. Exactly 80 fit, so the channel's CR LF after them
  // gives no empty line of its own.
  printout::escp::PrintedStream wide = printout::escp::InterpretPrintStream(kDoubleOn + std::string(41, 'W'));
  EXPECT_EQ(Runs(wide), (std::vector<PrintedRun>{{0, 0, kDouble, std::string(40, 'W')}, {1, 0, kDouble, "W"}}));
  printout::escp::PrintedStream full = printout::escp::InterpretPrintStream(std::string(80, 'P') + "\r\nQ");
  EXPECT_EQ(Runs(full), (std::vector<PrintedRun>{{0, 0, kPica, std::string(80, 'P')}, {1, 0, kPica, "Q"}}));
  // 137 characters of 7/120 inch take 7.99 inches; the 138th would end at 8.05 and goes to the
  // next line. Index 136 is the 137th, the last that fits.
  printout::escp::PrintedStream condensed = printout::escp::InterpretPrintStream(kCondensedOn + std::string(138, 'c'));
  EXPECT_EQ(condensed.chars.back().row, 1) << "137 condensed characters fit in 8 inches";
  EXPECT_EQ(condensed.chars[136].row, 0);
}

// CR alone goes back to the left edge without feeding, so the underscores share the places of the
// letters. The characters stay in the order they were sent: 0 to 2 the letters, 3 to 5 the
// underscores, 6 the D.
TEST(PrintInterpreter, CarriageReturnWithoutLineFeedOverprints) {
  printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream("ABC\r___\r\nD");
  ASSERT_EQ(printed.chars.size(), 7u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(printed.chars[i].x, printed.chars[i + 3].x);
    EXPECT_EQ(printed.chars[i].y, printed.chars[i + 3].y);
  }
  EXPECT_EQ(printed.chars[3].code, '_');
  EXPECT_EQ(printed.chars[6].y, printout::escp::kLineSpacing6);
}

// Each byte has to give a character and none may be skipped, 0xff included.
TEST(PrintInterpreter, UpperHalfOfCodePage437Prints) {
  printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream("\x82\xc9\xcd\xbb\xdb\xff");
  EXPECT_EQ(printed.chars.size(), 6u);
  EXPECT_EQ(printed.skippedSequences, 0);
}

}  // namespace
}  // namespace kelto::test

namespace kelto::test {
namespace {

// Fed in pieces of any size, commands cut across pieces included, the
// printer prints what it prints from the whole stream.
TEST(PrintInterpreter, AStreamFedInPiecesPrintsAsTheWholeStream) {
  // Mixes text with commands of several lengths, among them graphics data, a page length with a
  // NUL and an extended command. It ends in a lone ESC, which the printer can only settle once the
  // stream is finished.
  const std::string stream = "AB\x1bW\x01" "CD\r\n\x1bK\x03" + std::string(1, '\0') + "XYZ\x1b" "0E\x0c\x1b" "C" +
                             std::string(1, '\0') + "\x02" "F\x1b(U\x01" + std::string(1, '\0') + "\x0aG\x0fH\x1b";
  const printout::escp::PrintedStream whole = printout::escp::InterpretPrintStream(stream);
  // Pieces of one byte cut between all bytes of a command; the other sizes move the cuts to
  // different places in the stream.
  for (std::size_t piece : {1u, 2u, 3u, 5u, 7u}) {
    printout::escp::PrintInterpreter printer;
    std::vector<printout::escp::PrintedChar> chars;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      printer.Feed(std::string_view(stream).substr(at, piece));
      // Takes out what has printed so far, so the characters have to be gathered here across the
      // calls.
      for (const printout::escp::PrintedChar& c : printer.TakePrinted()) chars.push_back(c);
    }
    // Finish returns the characters not yet taken, but its paper fed and skip counts cover the
    // whole stream, as the comparisons below require.
    printout::escp::PrintedStream rest = printer.Finish();
    chars.insert(chars.end(), rest.chars.begin(), rest.chars.end());
    EXPECT_EQ(chars, whole.chars) << "pieces of " << piece;
    EXPECT_EQ(rest.paperFed, whole.paperFed) << "pieces of " << piece;
    EXPECT_EQ(rest.skippedSequences, whole.skippedSequences) << "pieces of " << piece;
    EXPECT_EQ(rest.skippedBytes, whole.skippedBytes) << "pieces of " << piece;
    // clang-format on
  }
}

}  // namespace
}  // namespace kelto::test
