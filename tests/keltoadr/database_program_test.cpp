// keltoadr as a whole through the scripted backend: start-up, the menu, the
// recovery from failures, Quit and signals.

#include "keltoadr/database_program.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "database_fixture.hpp"
#include "text/ascii.hpp"

namespace kelto::keltoadr {
namespace {

class DatabaseProgramTest : public test::DatabaseTest {
 protected:
  // Runs the program to its end; the path it handed over to, or "" when it
  // ended otherwise (status in endStatus).
  // The console stays bound as the program left it, for the test to read.
  std::string Run() {
    program_.emplace(backend.Parts(), kProgramName);
    try {
      RunDatabaseProgram();
    } catch (const console::ProgramReplaced& replaced) {
      return replaced.path;
    } catch (const console::ProgramEnded& ended) {
      endStatus = ended.status;
    }
    return "";
  }
  // The first screen shown with the menu's items up (the picker reads the
  // type-ahead before it draws them).
  const console::Screen* FirstMenu(std::size_t from = 0) const {
    const auto& h = backend.History();
    for (std::size_t i = from; i < h.size(); ++i)
      if (kelto::test::RowBytes(h[i], 11, 30, 49) == " 1  Add a record    ") return &h[i];
    return nullptr;
  }
  int endStatus = -1;

 private:
  std::optional<console::ConsoleBinding> program_;
};

TEST_F(DatabaseProgramTest, MenuScreen) {
  backend.Type("6");
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  Run();
  ASSERT_NE(FirstMenu(), nullptr);
  const console::Screen& menu = *FirstMenu();
  EXPECT_EQ(kelto::test::RowGlyphs(menu, 9, 28, 51), "╔══════════════════════╗");
  EXPECT_EQ(kelto::test::RowColors(menu, 9, 28, 51), "14,0");
  EXPECT_EQ(kelto::test::RowGlyphs(menu, 2, 21, 60), "║ K E L T O   5.07    D a t a B a s e ║█");
  EXPECT_EQ(kelto::test::RowGlyphs(menu, 25, 27, 49), "<↑> or <↓> KEYS + ENTER");
  EXPECT_EQ(kelto::test::RowColors(menu, 25, 1, 80), "15,4");
  EXPECT_EQ(kelto::test::RowBytes(menu, 11, 30, 49), " 1  Add a record    ");
  EXPECT_EQ(kelto::test::RowColors(menu, 11, 30, 49), "0,7");
  EXPECT_EQ(kelto::test::RowColors(menu, 12, 30, 49), "7,0");
  EXPECT_EQ(kelto::test::RowColors(menu, 5, 1, 20), "14,1");
  EXPECT_FALSE(menu.CursorVisible());
}

TEST_F(DatabaseProgramTest, NoNamesFileCreatesAnEmptyOneAndQuitWritesNoIndex) {
  backend.AddProgram("keltoprn");
  backend.Type("6");
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 0u);
  EXPECT_FALSE(std::filesystem::exists(model::kIndexFile));
}

TEST_F(DatabaseProgramTest, RecordsWithoutAnIndexShowTheNoticeThenTheMenu) {
  model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes({model::test::Person("John", "Smith", 1),
                                                                       model::test::Person("Al", "Brown", 2)}));
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  backend.Type("6");
  Run();
  ASSERT_GE(backend.History().size(), 2u);
  EXPECT_EQ(kelto::test::RowBytes(backend.History().front(), 12, 29, 50), "INDEXING DATABASE FILE");
  EXPECT_NE(FirstMenu(), nullptr);
  EXPECT_EQ(model::test::ReadFile(model::kIndexFile), "\"BROWN, AL\",2\r\n\"SMITH, JOHN\",1\r\n");
}

TEST_F(DatabaseProgramTest, QuitShowsTheStandByRowSavesAndHandsOver) {
  backend.AddProgram("keltoprn");
  backend.Type(
      "1John<Enter>Smith<Enter><Enter><Enter>Y"
      "<Up><Enter>");
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  EXPECT_EQ(Row(13, 17, 57), "PLEASE STAND-BY....I'm returning to KELTO");
  EXPECT_EQ(Colors(13, 17, 31), "4,7");
  EXPECT_EQ(Colors(13, 32, 57), "0,3");
  EXPECT_EQ(model::test::ReadFile(model::kIndexFile), "\"SMITH, JOHN\",1\r\n");
}

TEST_F(DatabaseProgramTest, WithoutTheLabelProgramQuitEndsInTheReportWithTheIndexSaved) {
  backend.Type(
      "1John<Enter>Smith<Enter><Enter><Enter>Y"
      "6"
      "x");
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(endStatus, 1);
  EXPECT_EQ(model::test::ReadFile(model::kIndexFile), "\"SMITH, JOHN\",1\r\n");
  EXPECT_EQ(Row(14, 1, 39), "File not found in keltoadr (RunProgram)");
  EXPECT_EQ(Row(16, 1, 31), "Hit any key to return to system");
}

TEST_F(DatabaseProgramTest, AFailureAbandonsTheOperationAndRedrawsTheMenu) {
  // A search in a database without records fails after the name is typed.
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  backend.Type(
      "2<Enter>"
      "6");
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  // The second menu is drawn afresh, with nothing of the failed search.
  const auto& h = backend.History();
  auto search = std::find_if(h.begin(), h.end(), [](const console::Screen& s) {
    return kelto::test::RowBytes(s, 25, 30, 40) == "Last Name: ";
  });
  ASSERT_NE(search, h.end());
  EXPECT_NE(FirstMenu(static_cast<std::size_t>(search - h.begin())), nullptr);
}

// names.ndx that cannot be replaced (here a directory, which no rename of a
// file can replace; as for a directory that cannot be written or a full
// disk). names.dat holds every record, so the program tells it on row 25
// and goes on.
class UnsavableIndexTest : public DatabaseProgramTest {
 protected:
  void SetUp() override { std::filesystem::create_directories(std::string(model::kIndexFile) + "/inside"); }
  static constexpr const char* kNotice = "names.ndx could not be saved: Device I/O error";
  std::string Notice() {
    std::string row = Row(25);
    return std::string(text::Trim(row));
  }
};

// The add's save and Quit's each fail, and each is told (the first "x" is
// the key of the add's notice).
TEST_F(UnsavableIndexTest, QuitTellsItAndThenLeavesAsAlways) {
  backend.AddProgram("keltoprn");
  backend.Type(
      "1John<Enter>Smith<Enter><Enter><Enter>Y"
      "x"
      "6"
      "x");
  int beepsBefore = backend.Beeps();
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  EXPECT_EQ(Notice(), kNotice);
  EXPECT_EQ(Colors(25, 1, 80), "15,4");
  EXPECT_EQ(Row(13, 17, 31), "PLEASE STAND-BY");
  EXPECT_EQ(backend.Beeps(), beepsBefore + 2);
  EXPECT_EQ(backend.KeysLeft(), 0u);  // each notice waited for its key
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile),
            model::test::RecordsBytes({model::MakeRecord("John", "Smith", "", "", 1)}));
}

TEST_F(UnsavableIndexTest, AStartWhoseRebuildCannotBeSavedTellsItOnceAndWorks) {
  model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes({model::test::Person("John", "Smith", 1),
                                                                       model::test::Person("Al", "Brown", 2)}));
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  // The notice's key, then a search listing both names, Esc, Quit.
  // clang-format off
  backend.Type("x" "2<Enter>" "<Esc>" "6" "x");
  // clang-format on
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  const auto& h = backend.History();
  auto told = [](const console::Screen& s) {
    return kelto::test::RowBytes(s, 25, 1, 80).find("names.ndx could not be saved") != std::string::npos;
  };
  auto first = std::find_if(h.begin(), h.end(), told);
  ASSERT_NE(first, h.end());
  EXPECT_EQ(kelto::test::RowBytes(*first, 12, 29, 50), "INDEXING DATABASE FILE");
  EXPECT_NE(FirstMenu(static_cast<std::size_t>(first - h.begin())), nullptr);
  auto list = std::find_if(h.begin(), h.end(), [](const console::Screen& s) {
    return kelto::test::RowBytes(s, 5, 25, 35) == "BROWN, AL  " && kelto::test::RowBytes(s, 6, 25, 35) == "SMITH, JOHN";
  });
  EXPECT_NE(list, h.end()) << "the index in memory serves the search";
}

// Every change whose names.ndx cannot be saved says so on row 25 before the
// menu comes back, not only Quit; the change itself is in names.dat.
struct UnsavedChange {
  const char* name;
  const char* keys;   // from the menu to the change made
  const char* title;  // on the operation's screen
  bool deletes;       // else it adds Eve Stone
};

class UnsavedChangeNotice : public UnsavableIndexTest, public ::testing::WithParamInterface<UnsavedChange> {};

TEST_P(UnsavedChangeNotice, StandsOnRow25BeforeTheMenu) {
  const UnsavedChange& c = GetParam();
  const model::AddressRecord john = model::test::Person("John", "Smith", 1);
  model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes({john}));
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  // The start's notice (its rebuild cannot be saved either), the change and
  // its notice, Quit and its notice.
  backend.Type(std::string("x") + c.keys + "x" + "6" + "x");
  EXPECT_EQ(Run(), "/scripted/keltoprn");
  const auto& h = backend.History();
  auto shows = [](const console::Screen& s, std::string_view text) {
    for (int row = 1; row <= 25; ++row)
      if (kelto::test::RowBytes(s, row, 1, 80).find(text) != std::string::npos) return true;
    return false;
  };
  auto change = std::find_if(h.begin(), h.end(), [&](const console::Screen& s) { return shows(s, c.title); });
  ASSERT_NE(change, h.end());
  auto notice = std::find_if(change, h.end(), [&](const console::Screen& s) { return shows(s, kNotice); });
  ASSERT_NE(notice, h.end()) << "no notice after the " << c.name;
  EXPECT_EQ(kelto::test::RowColors(*notice, 25, 1, 80), "15,4");
  const console::Screen* menu = FirstMenu(static_cast<std::size_t>(change - h.begin()));
  ASSERT_NE(menu, nullptr);
  EXPECT_GT(menu - &h.front(), notice - h.begin()) << "the menu came back before the notice";
  EXPECT_EQ(backend.Beeps(), 3);
  EXPECT_EQ(backend.KeysLeft(), 0u);
  model::AddressRecord deleted = john;
  deleted.LastName[0] = model::DeletedMark;
  EXPECT_EQ(model::test::ReadFile(model::kNamesFile),
            c.deletes ? model::test::RecordsBytes({deleted})
                      : model::test::RecordsBytes({john, model::MakeRecord("Eve", "Stone", "", "", 2)}));
}

INSTANTIATE_TEST_SUITE_P(Changes, UnsavedChangeNotice,
                         ::testing::Values(UnsavedChange{"Add", "1Eve<Enter>Stone<Enter><Enter><Enter>Y",
                                                         "Adding New Record", false},
                                           UnsavedChange{"Delete", "4Smith<Enter><Enter>Y", "Deleting Record", true}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// What failed is shown on the status row, with the bell, until a key; that
// key is taken by the notice, and the menu comes back afresh.
struct ShownFailure {
  const char* name;
  const char* keys;  // from the menu to the failure
  const char* message;
};

class FailureNotice : public DatabaseProgramTest, public ::testing::WithParamInterface<ShownFailure> {};

TEST_P(FailureNotice, StandsOnRow25UntilAKeyThenTheMenu) {
  const ShownFailure& c = GetParam();
  model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes({model::test::Person("John", "Smith", 1)}));
  model::test::WriteFile(model::kIndexFile, "\"SMITH, JOHN\",1\r\n");
  backend.AddProgram("keltoprn");
  backend.KeepHistory();
  backend.FailPrinter("Device unavailable");
  backend.Type(std::string(c.keys) + "x" + "6");
  {
    model::test::FileSizeLimit limit(82 + 40);
    EXPECT_EQ(Run(), "/scripted/keltoprn");
  }
  const auto& h = backend.History();
  const std::string message(c.message);
  const std::string row25 = std::string((80 - message.size()) / 2 - 1, ' ') + message;
  auto notice = std::find_if(h.begin(), h.end(), [&](const console::Screen& s) {
    return kelto::test::RowBytes(s, 25, 1, static_cast<int>(row25.size())) == row25;
  });
  ASSERT_NE(notice, h.end()) << "no notice \"" << message << "\" on row 25";
  EXPECT_EQ(kelto::test::RowColors(*notice, 25, 1, 80), "15,4");
  EXPECT_FALSE(notice->CursorVisible());
  EXPECT_EQ(backend.Beeps(), 1) << "the key after the notice reached the menu";
  EXPECT_NE(FirstMenu(static_cast<std::size_t>(notice - h.begin())), nullptr);
  EXPECT_EQ(std::filesystem::file_size(model::kNamesFile), 82u);
}

INSTANTIATE_TEST_SUITE_P(Failures, FailureNotice,
                         ::testing::Values(ShownFailure{"PrinterMissing", "5<Enter><Enter>", "Device unavailable"},
                                           ShownFailure{"AddPastTheFileSizeLimit",
                                                        "1Eve<Enter>Stone<Enter><Enter><Enter>Y", "Disk full"}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

TEST_F(DatabaseProgramTest, ASignalSavesTheIndexAndEnds) {
  backend.Type(
      "1John<Enter>Smith<Enter><Enter><Enter>Y"
      "<Down>");
  backend.HangupAfter(16);
  EXPECT_EQ(Run(), "");
  EXPECT_EQ(endStatus, 1);
  EXPECT_EQ(model::test::ReadFile(model::kIndexFile), "\"SMITH, JOHN\",1\r\n");
}

}  // namespace
}  // namespace kelto::keltoadr
