#include "keltoadr/search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "chosen_record.hpp"

namespace kelto::keltoadr {
namespace {

using test::D;
using Names = std::vector<std::string>;

const std::string kHint = "<\x18> or <\x19> KEYS + ENTER (ESC to return)";
const std::string kNavigation = " <N>ext screen, <P>revious screen, <\x18> , <\x19>  <ESC> to end";
const std::string kNotOnFile = "That name is not on file...   Please choose again";

// Row 25 as it should read: text from column col, blanks elsewhere.
std::string StatusAt(int col, const std::string& text) {
  std::string row(static_cast<std::size_t>(col - 1), ' ');
  row += text;
  row.resize(80, ' ');
  return row;
}
const std::string kNavigationRow = StatusAt(5, kNavigation);
const std::string kEndRow = StatusAt(30, "End of database file");
const std::string kBeginningRow = StatusAt(31, "Beginning of file");

// "KING, A" ... : last name, comma, one letter per entry.
Names Series(const std::string& last, int count) {
  Names keys;
  for (int i = 0; i < count; ++i) keys.push_back(last + ", " + std::string(1, static_cast<char>('A' + i)));
  return keys;
}

// 44 records, 2 of them deleted. The sorted index: the deleted two, ADAMS,
// BROWN, 16 KING, 15 LEE, 5 LEEDS, SMIT, SMITH JANE, SMITH JOHN, SMITHERS.
// They are stored in reverse, so the listing order is the index's own.
std::vector<model::AddressRecord> Crowd() {
  std::vector<std::pair<std::string, std::string>> names = {{"Zed", D + "mith"}, {"Zoe", D + "ing"}, {"Mary", "Adams"},
                                                            {"Al", "Brown"},     {"Karl", "Smit"},   {"John", "Smith"},
                                                            {"Jane", "Smith"},   {"Al", "Smithers"}};
  for (const auto& [last, count] : {std::pair{"King", 16}, {"Lee", 15}, {"Leeds", 5}})
    for (int i = 0; i < count; ++i) names.emplace_back(std::string(1, static_cast<char>('A' + i)), last);
  std::reverse(names.begin(), names.end());
  std::vector<model::AddressRecord> records;
  for (const auto& [first, last] : names)
    records.push_back(model::test::Person(first, last, static_cast<std::int16_t>(records.size() + 1)));
  return records;
}

class SearchTest : public test::DatabaseTest {
 protected:
  // The search over keys; nothing when it still waits for a key.
  std::optional<Outcome> Search(const std::string& keys) {
    backend.Type(keys);
    try {
      chosen = SearchRecords(db);
      return chosen ? Outcome::Done : Outcome::Abandoned;
    } catch (const console::ScriptExhausted&) {
      return std::nullopt;
    }
  }

  std::optional<ChosenRecord> chosen;  // what the last search that ended chose

  // The list rows' texts without their padding, down to the last one used.
  Names Listed() {
    Names rows;
    for (int row = 5; row <= 19; ++row) {
      std::string text = Row(row, 25, 54);
      rows.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    }
    while (!rows.empty() && rows.back().empty()) rows.pop_back();
    return rows;
  }

  // The list rows drawn in the highlight colours.
  std::vector<int> Highlighted() {
    std::vector<int> rows;
    for (int row = 5; row <= 19; ++row)
      if (Colors(row, 25, 54) == "4,7") rows.push_back(row);
    return rows;
  }

  // The live keys of the index, in its order.
  Names LiveKeys(std::size_t from, std::size_t to) {
    Names keys;
    for (const auto& entry : db.Files.Index)
      if (!IsDeletedKey(entry.Key)) keys.emplace_back(KeyText(entry));
    return Names(keys.begin() + static_cast<long>(from), keys.begin() + static_cast<long>(to));
  }
};

TEST_F(SearchTest, TheScreenAroundTheNamePrompt) {
  Open(Crowd());
  EXPECT_EQ(Search("smx<Bs>i"), std::nullopt);
  EXPECT_EQ(Row(2, 33, 48), Cp("┌──────────────┐"));
  EXPECT_EQ(Row(3, 33, 48), Cp("│Records Search│"));
  EXPECT_EQ(Colors(3, 33, 48), "15,5");
  EXPECT_EQ(Row(25), StatusAt(30, "Last Name: smi"));
  EXPECT_EQ(Colors(25, 1, 80), "15,4");
  EXPECT_EQ(screen().CursorRow(), 25);
  EXPECT_EQ(screen().CursorColumn(), 44);
  EXPECT_TRUE(screen().CursorVisible());

  EXPECT_EQ(Search("smx<Bs>i<Enter>"), std::nullopt);
  EXPECT_EQ(Row(25), StatusAt(19, kHint));
  EXPECT_EQ(Colors(5, 25, 54), "4,7");
  EXPECT_EQ(Colors(19, 25, 54), "15,0");
  EXPECT_EQ(Colors(6, 55, 55), "15,1");  // the list area stops short of column 55
  EXPECT_FALSE(screen().CursorVisible());
}

struct PrefixCase {
  std::string name;
  Names listed;  // empty: the not-on-file notice
};

TEST_F(SearchTest, MatchesTheUpperCasedPrefixAsTyped) {
  Open(Crowd());
  const PrefixCase cases[] = {
      {"smi", {"SMIT, KARL", "SMITH, JANE", "SMITH, JOHN", "SMITHERS, AL"}},
      {"SMITH", {"SMITH, JANE", "SMITH, JOHN", "SMITHERS, AL"}},
      {"SMITH, J", {"SMITH, JANE", "SMITH, JOHN"}},
      {"sMiTh, jO", {"SMITH, JOHN"}},
      {"SMITH ", {}},
      {"SMITHS", {}},
      // The whole 30-character key and one blank more.
      {"SMITH, JOHN" + std::string(20, ' '), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("name \"" + c.name + "\"");
    int beeps = backend.Beeps();
    EXPECT_EQ(Search(c.name + "<Enter>"), std::nullopt);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(backend.Beeps(), beeps);
    if (c.listed.empty()) {
      EXPECT_EQ(Row(25, 15, 63), kNotOnFile);
      EXPECT_EQ(Colors(25, 1, 80), "15,4");
    } else {
      EXPECT_EQ(Row(25), StatusAt(19, kHint));
    }
  }
}

// Keys as the index holds them: a-z upper-cased, the other letters as typed
// (MüLLER); the search finds them whatever the case of either.
TEST_F(SearchTest, MatchesTheCodePage437LettersOfBothCasesToo) {
  Open({model::test::Person(Cp("Zoë"), Cp("Müller"), 1), model::test::Person(Cp("José"), Cp("Muñoz"), 2),
        model::test::Person("Ann", "Mueller", 3), model::test::Person(Cp("Åsa"), Cp("Ångström"), 4)});
  const PrefixCase cases[] = {
      {"m<129>", {Cp("MüLLER, ZOë")}},
      {"M<154>", {Cp("MüLLER, ZOë")}},
      {"mu", {"MUELLER, ANN", Cp("MUñOZ, JOSé")}},
      {"MU<165>OZ, JOS<144>", {Cp("MUñOZ, JOSé")}},
      {"<134>ngstr<148>m", {Cp("ÅNGSTRöM, ÅSA")}},
      {"mue", {"MUELLER, ANN"}},
      {"mul", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("name " + c.name);
    EXPECT_EQ(Search(c.name + "<Enter>"), std::nullopt);
    EXPECT_EQ(Listed(), c.listed);
  }
  EXPECT_EQ(LiveKeys(0, 4), (Names{Cp("MUELLER, ANN"), Cp("MUñOZ, JOSé"), Cp("MüLLER, ZOë"), Cp("ÅNGSTRöM, ÅSA")}))
      << "the keys stay as built";
}

TEST_F(SearchTest, NotOnFileStartsOverAtThePrompt) {
  Open(Crowd());
  EXPECT_EQ(Search("SMITH <Enter>x"), std::nullopt);
  EXPECT_EQ(Row(25), StatusAt(30, "Last Name: "));
  EXPECT_EQ(Row(3, 33, 48), Cp("│Records Search│"));
  EXPECT_EQ(Colors(6, 25, 54), "15,1");  // the list area is gone
  EXPECT_EQ(Search("smith, jane<Enter><Enter>"), Outcome::Done);
  EXPECT_EQ(chosen->Record.FirstName, "Jane      ");
}

struct PagingCase {
  std::string keys;
  Names listed;
  std::string status;
  int beeps;
  std::vector<int> highlighted;
};

// N goes on after the last entry examined; P goes back 15 index positions;
// a screen never lists nothing.
TEST_F(SearchTest, PagesForwardsAndBackwards) {
  Open(Crowd());
  const Names first = LiveKeys(0, 15), second = LiveKeys(15, 30), third = LiveKeys(30, 42);
  const Names kings = Series("KING", 15), lees = Series("LEE", 15);
  const std::vector<int> top = {5};
  const PagingCase cases[] = {
      // An empty name: every live entry, fifteen at a time, none twice.
      {"<Enter>", first, kNavigationRow, 0, top},
      {"<Enter>n", second, kNavigationRow, 0, top},
      {"<Enter>nn", third, kNavigationRow, 0, top},
      {"<Enter>nnn", third, kEndRow, 1, top},
      {"<Enter>nnnxp", second, kNavigationRow, 1, top},
      {"<Enter>np", first, kNavigationRow, 0, top},
      {"<Enter>npp", {}, kBeginningRow, 1, {}},
      {"<Enter>nppx", first, kNavigationRow, 1, top},
      // 16 matches: the sixteenth alone, the navigation line kept.
      {"king<Enter>", kings, kNavigationRow, 0, top},
      {"king<Enter>n", {"KING, P"}, kNavigationRow, 0, top},
      {"king<Enter>nn", {"KING, P"}, kEndRow, 1, top},
      {"king<Enter>nnx", {"KING, P"}, kNavigationRow, 1, top},
      // 20 entries before the first LEE: the first screen's scan examined
      // 35, so it takes three steps of 15 back to pass the beginning.
      {"lee<Enter>n", Series("LEEDS", 5), kNavigationRow, 0, top},
      {"lee<Enter>npp", lees, kNavigationRow, 0, top},
      {"lee<Enter>nppp", {}, kBeginningRow, 1, {}},
      // The fifteenth LEE is the last match: N finds none and stays.
      {"lee, <Enter><Down><Down>n", lees, kEndRow, 1, {7}},
      {"lee, <Enter><Down><Down>nx", lees, kNavigationRow, 1, top},
      // A screen that does not fill up keeps what the status row showed.
      {"smi<Enter>p", {}, kBeginningRow, 1, {}},
      {"smi<Enter>px", {"SMIT, KARL", "SMITH, JANE", "SMITH, JOHN", "SMITHERS, AL"}, kBeginningRow, 1, top},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    int beeps = backend.Beeps();
    EXPECT_EQ(Search(c.keys), std::nullopt);
    EXPECT_EQ(Listed(), c.listed);
    EXPECT_EQ(Row(25), c.status);
    EXPECT_EQ(backend.Beeps() - beeps, c.beeps);
    EXPECT_EQ(Highlighted(), c.highlighted);
  }
}

struct MoveCase {
  std::string keys;
  int row;
};

TEST_F(SearchTest, UpAndDownWrapAroundTheListedLines) {
  Open(Crowd());
  const MoveCase cases[] = {
      {"smi<Enter>", 5},
      {"smi<Enter><Up>", 8},
      {"smi<Enter><Up><Up>", 7},
      {"smi<Enter><Down><Down><Down>", 8},
      {"smi<Enter><Down><Down><Down><Down>", 5},
      {"smi<Enter><Up><Down>", 5},
      {"smi<Enter><Left><Right>H", 5},  // other keys are ignored
      {"smith, jo<Enter><Up>", 5},
      {"smith, jo<Enter><Down><Down>", 5},
      {"king<Enter>n<Up><Down><Up>", 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("keys " + c.keys);
    EXPECT_EQ(Search(c.keys), std::nullopt);
    EXPECT_EQ(Highlighted(), std::vector<int>{c.row});
    for (int row = 5; row <= 8; ++row) {
      if (row != c.row) {
        EXPECT_EQ(Colors(row, 25, 54), "15,0") << "row " << row;
      }
    }
  }
  EXPECT_EQ(Search("smi<Enter><Up><Enter>"), Outcome::Done);
  EXPECT_EQ(KeyText(chosen->Entry), "SMITHERS, AL");  // the fourth line listed
  EXPECT_EQ(chosen->Record.LastName, "Smithers       ");
}

TEST_F(SearchTest, EnterReadsTheRecordOfTheHighlightedSlotAmongEqualKeys) {
  Open({model::MakeRecord("John", "Smith", "1 Elm St", "Salem OR", 1), model::test::Person("Al", "Brown", 2),
        model::MakeRecord("John", "Smith", "9 Oak Ave", "Salem OR", 3)});
  EXPECT_EQ(Search("smith<Enter><Down><Enter>"), Outcome::Done);
  const model::IndexEntry& second = chosen->Entry;
  ASSERT_EQ(second.IndexPos, 3);  // the second line listed, after BROWN and the first SMITH
  const model::IndexEntry& first = db.Files.Index[1];
  EXPECT_EQ(first.Key, second.Key);
  EXPECT_NE(first.RecordNo, second.RecordNo);
  EXPECT_EQ(chosen->Record, db.Files.Names.Read(second.RecordNo));
  EXPECT_NE(chosen->Record.Street, db.Files.Names.Read(first.RecordNo).Street);
  EXPECT_EQ(db.Files.Index[static_cast<std::size_t>(second.IndexPos - 1)].RecordNo, second.RecordNo);
}

TEST_F(SearchTest, EscLeavesTheListOrThePrompt) {
  Open(Crowd());
  for (const std::string keys : {"smi<Enter><Esc>", "<Esc>", "smi<Esc>", "SMITH <Enter>x<Esc>"}) {
    SCOPED_TRACE("keys " + keys);
    EXPECT_EQ(Search(keys), Outcome::Abandoned);
    EXPECT_EQ(backend.KeysLeft(), 0u);
    EXPECT_FALSE(chosen);
  }
}

TEST_F(SearchTest, AllRecordsDeletedStillLetsTheUserLeave) {
  Open({model::test::Person("John", D + "mith", 1), model::test::Person("Al", D + "rown", 2)});
  EXPECT_EQ(Search("<Enter>x<Enter>x<Esc>"), Outcome::Abandoned);
}

// Line entry as the console's: Backspace across a wrap off row 25, which
// scrolls the rows above, and 255 characters at the most.
TEST_F(SearchTest, ThePromptEditsLikeLineEntry) {
  Open(Crowd());
  std::string wrap(38, 'x'), back;
  for (int i = 0; i < 38; ++i) back += "<Bs>";
  EXPECT_EQ(Search("smi" + wrap), std::nullopt);
  EXPECT_EQ(Row(25, 41, 80), "smi" + std::string(37, 'x'));
  EXPECT_EQ(Row(24, 1, 2), "x ");
  EXPECT_EQ(Search("smi" + wrap + back), std::nullopt);
  EXPECT_EQ(Row(25, 41, 80), "smi" + std::string(37, ' '));
  EXPECT_EQ(Row(24, 1, 2), "  ");
  EXPECT_EQ(screen().CursorRow(), 25);
  EXPECT_EQ(screen().CursorColumn(), 44);
  EXPECT_EQ(Search("smi" + wrap + back + "<Enter>"), std::nullopt);
  EXPECT_EQ(Listed().size(), 4u);

  EXPECT_EQ(Search(std::string(256, 'a') + "<Enter>"), std::nullopt);
  EXPECT_EQ(backend.Beeps(), 1);
  EXPECT_EQ(Row(25, 15, 63), kNotOnFile);
}

TEST_F(SearchTest, AnEmptyIndexFailsOnceTheListAreaIsDrawn) {
  Open();
  backend.Type("<Enter>");
  EXPECT_EQ(model::test::FailureOf([&] { SearchRecords(db); }), "Subscript out of range");
  EXPECT_EQ(Row(25), StatusAt(19, kHint));
  EXPECT_EQ(Colors(5, 25, 54), "15,0");
}

}  // namespace
}  // namespace kelto::keltoadr
