// Labels of UTF-8 lines on the printer stream for continuous stock: the
// bytes each gives (the pitch it needs, six lines always, code page 437),
// what falls short of it, and an offset made of blanks and feeds. The
// stream is read back by the printer's interpreter to see where it lands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "keltoadr/batch/label_stream.hpp"
#include "printout/escp/print_interpreter.hpp"

namespace kelto::keltoadr::batch {
namespace {

// ESC M and ESC P choose elite and pica, 12 and 10 characters an inch; SI and DC2 turn condensed
// print on and off. Pica is the state between labels: a label in another pitch starts with its
// command and ends with the one that goes back, so a pica label needs none.
const std::string kElite = "\x1bM";
const std::string kPica = "\x1bP";
const std::string kCondensed = "\x0f";
const std::string kCondensedOff = "\x12";

// Each line with its CR LF.
std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  // An empty entry still gives its CR LF, so the unused lines of a label are fed: {"A", ""}
  // becomes "A\r\n\r\n".
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}

// Every label made here goes by the name Ann Example whatever its lines say, and the expected
// shortfall messages start with that name. The false is the flag that a record's label sets to
// true.
LabelText Postal(std::vector<std::string> lines) { return {"Ann Example", std::move(lines), false, "", ""}; }

struct Written {
  std::string stream;
  LabelShortfalls shortfalls;
};

Written Write(const std::vector<LabelText>& labels, int copies = 1, printout::sheets::PrintOffset offset = {}) {
  Written w;
  // The writer hands over its bytes piece by piece and notes shortfalls through a pointer, both
  // into w, so w is declared first and outlives it.
  LabelStreamWriter writer(
      copies, [&](std::string_view piece) { w.stream += piece; }, &w.shortfalls, offset);
  for (const LabelText& label : labels) writer.Add(label);
  writer.Finish();
  return w;
}

// One line for each shortfall, in the order told. An empty result means that nothing fell short,
// so a case expecting "" also proves that no needless message was given.
std::string Hows(const LabelShortfalls& shortfalls) {
  std::string hows;
  for (const LabelShortfall& s : shortfalls) hows += s.Who + ": " + s.How + "\n";
  return hows;
}

// The number in each name is the length of the string. 33 and 34, and 40 and 41, stand on either
// side of a change of pitch; 57 is the most that condensed print takes and 64 is beyond it.
const std::string k33(33, 'p');
const std::string k34(34, 'q');
const std::string k40 = "40 Rue du Faubourg Saint-Honore, Batim B";
const std::string k41(41, 'r');
const std::string k50 = "3585 Washington Boulevard Apartment 9, Building 12";
const std::string k57(57, 's');
const std::string k64 = "3585 Washington Boulevard Apartment 9, Building 12, Rear Entry 1";

TEST(LabelStream, APostalLabelInThePitchItNeedsAndSixLines) {
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    std::string bytes;
    std::string shortfalls;
  };
  // The longest of the first six lines sets one pitch for the whole label, so "A" beside 34
  // characters is elite too. The limits come to nearly the same width: 33 at 10 an inch is 3.3
  // inches, 40 at 12 is 3.33, 57 at 120/7 is 3.325. A character left out leaves the blanks around
  // it, hence three after Wang, and is named once however often it occurs.
  const std::vector<Case> cases = {
      {"three short lines: pica, no command, three empty lines",
       {"Ann Example", "12 Main St", "Springfield IL 62701"},
       Lines({"Ann Example", "12 Main St", "Springfield IL 62701", "", "", ""}),
       ""},
      {"33 characters are the most in pica", {k33}, Lines({k33, "", "", "", "", ""}), ""},
      {"34 go elite", {"A", k34}, kElite + Lines({"A", k34, "", "", "", ""}) + kPica, ""},
      {"a 40-character street: elite", {"Ann", k40}, kElite + Lines({"Ann", k40, "", "", "", ""}) + kPica, ""},
      {"41 go condensed", {k41}, kCondensed + Lines({k41, "", "", "", "", ""}) + kCondensedOff, ""},
      {"a 50-character street: condensed",
       {"Ann", k50, "Boston MA"},
       kCondensed + Lines({"Ann", k50, "Boston MA", "", "", ""}) + kCondensedOff,
       ""},
      {"57 characters are the most in condensed",
       {k57},
       kCondensed + Lines({k57, "", "", "", "", ""}) + kCondensedOff,
       ""},
      {"64 are cut to 57 and told",
       {"Ann", k64},
       kCondensed + Lines({"Ann", k64.substr(0, 57), "", "", "", ""}) + kCondensedOff,
       "Ann Example: line 2 cut to 57 of 64 characters in condensed print: \"" + k64 + "\"\n"},
      {"six lines fill the label", {"1", "2", "3", "4", "5", "6"}, Lines({"1", "2", "3", "4", "5", "6"}), ""},
      {"eight: six printed, the rest named",
       {"1", "2", "3", "4", "5", "6", "seven", "eight"},
       Lines({"1", "2", "3", "4", "5", "6"}),
       "Ann Example: 8 lines, 6 fit on a label: left out \"seven\", \"eight\"\n"},
      {"a long line past the sixth sets no pitch",
       {"1", "2", "3", "4", "5", "6", k41},
       Lines({"1", "2", "3", "4", "5", "6"}),
       "Ann Example: 7 lines, 6 fit on a label: left out \"" + k41 + "\"\n"},
      {"no lines: an empty label", {}, Lines({"", "", "", "", "", ""}), ""},
      {"UTF-8 in code page 437",
       {"Zoë Łukasz Żółć", "Москва"},
       Lines({"Zo\x89 Lukasz Z\xa2lc", "Moskva", "", "", "", ""}),
       ""},
      {"a character code page 437 has not is left out and told",
       {"Wang 🎄 🎄 🎁"},
       Lines({"Wang   ", "", "", "", "", ""}),
       "Ann Example: line 1 \"Wang 🎄 🎄 🎁\": 🎄 🎁 left out, which code page 437 has not\n"},
  };
  for (const Case& c : cases) {
    Written w = Write({Postal(c.lines)});
    EXPECT_EQ(w.stream, c.bytes) << c.what;
    EXPECT_EQ(Hows(w.shortfalls), c.shortfalls) << c.what;
  }
}

// On the paper: each label its inch, every character of it in its pitch,
// the next label back in pica.
TEST(LabelStream, EveryLabelTakesOneInchAndTheNextStartsInPica) {
  // Four labels in two copies make eight, in condensed, elite, pica and pica. Cy has seven lines,
  // so its "x" is dropped and must not push the labels after it down.
  Written w = Write(
      {Postal({"Ann", k50}), Postal({"Bob", k40}), Postal({"Cy", "1 St", "", "", "", "", "x"}), Postal({"Dee"})}, 2);
  printout::escp::PrintedStream printed = printout::escp::InterpretPrintStream(w.stream);
  EXPECT_EQ(printed.paperFed, 8 * printout::escp::kUnitsPerInch);
  std::vector<std::string> firsts(8);
  std::vector<double> pitches(8, 0);
  for (const printout::escp::PrintedChar& c : printed.chars) {
    // Whole inches down the paper give the label's index: 0 up to just under 1 inch is label 0.
    // The assertion keeps a character fed too far from indexing past the vectors.
    const auto label = static_cast<std::size_t>(c.y / printout::escp::kUnitsPerInch);
    ASSERT_LT(label, firsts.size());
    if (firsts[label].empty()) firsts[label] = std::string(1, static_cast<char>(c.code));
    // Zero means no character seen yet. The first one sets the label's pitch and the later ones
    // must equal it.
    if (pitches[label] == 0) pitches[label] = c.Pitch();
    EXPECT_DOUBLE_EQ(c.Pitch(), pitches[label]) << "label " << label;
  }
  EXPECT_EQ(firsts, (std::vector<std::string>{"A", "A", "B", "B", "C", "C", "D", "D"}));
  EXPECT_EQ(pitches, (std::vector<double>{120.0 / 7, 120.0 / 7, 12, 12, 10, 10, 10, 10}));
  EXPECT_EQ(Hows(w.shortfalls), "Ann Example: 7 lines, 6 fit on a label: left out \"x\"\n")
      << "told once for two copies";
}

// Right: blanks before each printed line in the label's own pitch, to the
// nearest column; down: ESC J once before everything; up: an inch less
// that, the first label given up.
TEST(LabelStream, AnOffsetIsBlanksAndAFeed) {
  struct Case {
    const char* what;
    printout::sheets::PrintOffset offset;
    std::string bytes;  // of a pica label and an elite one
  };
  // The empty second line shows that blanks go only before lines that print.
  const LabelText pica = Postal({"Ann", "", "12 Main St"});
  const LabelText elite = Postal({"Bob", k40});
  const std::string picaLines = Lines({"Ann", "", "12 Main St", "", "", ""});
  const std::string eliteLines = kElite + Lines({"Bob", k40, "", "", "", ""}) + kPica;
  // Worked through: 5mm is 0.197 inch, 1.97 columns in pica and 2.36 in elite, both 2. 1.2mm is
  // 0.47 of a pica column, so 0, but 0.57 of an elite one, so 1. 1mm is 8.5 steps of 1/216 inch,
  // so 9; up, 216 - 9 = 207 is 0xcf. 0.05mm is 0.43 of a step, so 0. The blanks follow the pitch
  // command, or they would have pica's width.
  const std::vector<Case> cases = {
      {"none", {0, 0}, picaLines + eliteLines},
      {"a pica column right",
       {2.54, 0},
       Lines({" Ann", "", " 12 Main St", "", "", ""}) + kElite + Lines({" Bob", " " + k40, "", "", "", ""}) + kPica},
      {"5mm: two columns in pica, two in elite",
       {5, 0},
       Lines({"  Ann", "", "  12 Main St", "", "", ""}) + kElite + Lines({"  Bob", "  " + k40, "", "", "", ""}) +
           kPica},
      {"1.2mm: none in pica, one in elite",
       {1.2, 0},
       picaLines + kElite + Lines({" Bob", " " + k40, "", "", "", ""}) + kPica},
      {"1mm down: 9/216 inch", {0, 1}, "\x1bJ\x09" + picaLines + eliteLines},
      {"an inch down", {0, 25.4}, "\x1bJ\xd8" + picaLines + eliteLines},
      {"1mm up: the next label, 9/216 inch higher", {0, -1}, "\x1bJ\xcf" + picaLines + eliteLines},
      {"less than a step up: nothing", {0, -0.05}, picaLines + eliteLines},
      {"right and down",
       {2.54, 0.5},
       "\x1bJ\x04" + Lines({" Ann", "", " 12 Main St", "", "", ""}) + kElite +
           Lines({" Bob", " " + k40, "", "", "", ""}) + kPica},
  };
  for (const Case& c : cases) EXPECT_EQ(Write({pica, elite}, 1, c.offset).stream, c.bytes) << c.what;
}

// Read back: every character moved by the offset, as near as a column and
// a 1/216-inch step make it.
TEST(LabelStream, AnOffsetMovesEveryCharacterOnThePaper) {
  // One label in each pitch: pica, elite and condensed.
  const std::vector<LabelText> labels = {Postal({"Ann", "12 Main St"}), Postal({"Bob", k40}), Postal({"Cy", k50})};
  const printout::escp::PrintedStream before = printout::escp::InterpretPrintStream(Write(labels).stream);
  const printout::escp::PrintedStream after = printout::escp::InterpretPrintStream(Write(labels, 1, {3, 2}).stream);
  // Blanks are dropped because the offset is itself made of blanks; without them the two streams
  // hold the same characters in the same order and can be compared by index.
  auto inked = [](const printout::escp::PrintedStream& printed) {
    std::vector<printout::escp::PrintedChar> chars;
    for (const printout::escp::PrintedChar& c : printed.chars)
      if (c.code != ' ') chars.push_back(c);
    return chars;
  };
  const std::vector<printout::escp::PrintedChar> was = inked(before), is = inked(after);
  ASSERT_EQ(is.size(), was.size());
  for (std::size_t i = 0; i < is.size(); ++i) {
    EXPECT_EQ(is[i].code, was[i].code);
    // Half a column is allowed either way: 1.27mm in pica, 1.06mm in elite. In elite 3mm is 1.42
    // columns, so one blank, which moves the text 2.12mm.
    EXPECT_NEAR(printout::escp::Inches(is[i].x - was[i].x) * 25.4, 3, 0.5 * 25.4 / is[i].Pitch()) << i;
    EXPECT_NEAR(printout::escp::Inches(is[i].y - was[i].y) * 25.4, 2, 25.4 / 216) << i;
  }
}

TEST(LabelStream, AnOffsetLeftIsRefusedOnTheStream) {
  EXPECT_TRUE(StreamOffsetProblem({-0.1, 0}).has_value());
  EXPECT_FALSE(StreamOffsetProblem({0, -5}).has_value()) << "up is made by feeding";
  // Blanks can only move text to the right, so a negative first number has no stream; asking for
  // one throws out of Write.
  EXPECT_THROW(Write({Postal({"Ann"})}, 1, {-1, 0}), std::invalid_argument);
}

// A record's label keeps its bytes; an offset only adds to them.
TEST(LabelStream, ARecordsLabelIsSentAsItStands) {
  // Four lines stay four, not filled up to six, and the blanks that pad the names are kept.
  const LabelText record = {"J S", {"JOHN      ", "SMITH          ", "", ""}, true, "", ""};
  EXPECT_EQ(Write({record}, 2).stream,
            Lines({"JOHN      ", "SMITH          ", "", ""}) + Lines({"JOHN      ", "SMITH          ", "", ""}));
  EXPECT_EQ(Write({record}, 1, {2.54, 1}).stream, "\x1bJ\x09" + Lines({" JOHN      ", " SMITH          ", "", ""}));
}

}  // namespace
}  // namespace kelto::keltoadr::batch
