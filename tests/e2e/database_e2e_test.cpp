// keltoadr in a real terminal as a user works with it: reached from
// keltoprn and left for it again, records added, found, printed, edited and
// deleted, the printer failing and mended, and the program ended by a
// signal. Files are compared byte for byte with what their formats define.

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <ostream>
#include <thread>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

namespace fs = std::filesystem;

const Fields kSmith{"John", "Smith", "12 Main St", "Springfield IL 62701"};
const Fields kAdams{"Mary", "Adams", "4 Oak Ave", "Salem OR 97301"};
const Fields kMcDonald{"Ann", "Mc Donald", "7 Elm Rd", "Dover DE 19901"};

std::string RecordOf(const Fields& f, int recordNo) { return Record(f.first, f.last, f.street, f.city, recordNo); }

// The printout of one record: its four fields at full width, two empty
// lines, every line ending in CR LF.
std::string LabelOf(const Fields& f) {
  auto line = [](std::string_view text, std::size_t width) {
    std::string s(text);
    s.resize(width, ' ');
    return s + "\r\n";
  };
  return line(f.first, 10) + line(f.last, 15) + line(f.street, 25) + line(f.city, 30) + "\r\n\r\n";
}

// Both programs in a directory of their own, each behind a gate: a script
// under the program's name that waits until the test creates go-<name> in
// the working directory and then execs the real program. A hand-over then
// holds on the switch screen for as long as the test looks at it.
class GatedPrograms {
 public:
  explicit GatedPrograms(const std::string& bin) : bin_(bin) {
    fs::create_directories(bin);
    for (const char* name : {"keltoprn", "keltoadr"}) {
      std::string real = bin + "/" + name + ".real";
      std::error_code ec;
      fs::create_hard_link(ProgramPath(name), real, ec);
      if (ec) fs::copy_file(ProgramPath(name), real);
      std::string gate = bin + "/" + name;
      WriteBytes(gate, std::string("#!/bin/sh\nwhile [ ! -e go-") + name + " ]; do sleep 0.02; done\nrm -f go-" + name +
                           "\nexec \"$(dirname \"$0\")/" + name + ".real\"\n");
      fs::permissions(gate, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    }
  }
  std::string LabelProgram() const { return ShellQuote(bin_ + "/keltoprn.real"); }
  static void Release(const std::string& dataDir, std::string_view program) {
    WriteBytes(dataDir + "/go-" + std::string(program), "");
  }

 private:
  std::string bin_;
};

// keltoprn "6", the switch screen, keltoadr's menu; two records added; Quit,
// the stand-by row, keltoprn's about box; the files as they must be.
TEST(DatabaseEndToEnd, SwitchFromLabelProgramAddTwoAndReturn) {
  TempDir home;
  GatedPrograms programs(home / "bin");
  std::string data = home / "data";
  fs::create_directory(data);
  TmuxTerminal t(Reporting(programs.LabelProgram()), {"KELTO_PRINTER=printer.out"}, 80, 25, data);
  ASSERT_TRUE(AtLabelMenu(t));

  t.Type("6");
  ASSERT_TRUE(t.WaitFor("PLEASE STAND-BY .....I'm accessing the KeltoBase", 13, 20)) << t.Dump();
  EXPECT_EQ(t.Cell(13, 20).fg, 4);
  EXPECT_EQ(t.Cell(13, 20).bg, 7);
  EXPECT_EQ(t.Cell(13, 40).fg, 0);
  EXPECT_EQ(t.Cell(1, 1).bg, 1);
  GatedPrograms::Release(data, "keltoadr");
  ASSERT_TRUE(AtDatabaseMenu(t));

  ASSERT_TRUE(AddRecord(t, kSmith));
  ASSERT_TRUE(AddRecord(t, kAdams));
  t.Type("6");
  ASSERT_TRUE(t.WaitFor("PLEASE STAND-BY....I'm returning to KELTO", 13, 17)) << t.Dump();
  EXPECT_EQ(t.Cell(13, 17).fg, 4);
  EXPECT_EQ(t.Cell(13, 17).bg, 7);
  EXPECT_EQ(t.Cell(13, 32).fg, 0);  // the first dot is covered; the rest is black on cyan
  EXPECT_EQ(t.Cell(13, 32).bg, 3);
  EXPECT_EQ(t.Cell(13, 57).bg, 3);
  EXPECT_EQ(t.Cell(13, 58).bg, 1);
  // The index is saved before the hand-over.
  EXPECT_EQ(Visible(ReadBytes(data + "/names.dat")), Visible(RecordOf(kSmith, 1) + RecordOf(kAdams, 2)));
  EXPECT_EQ(ReadBytes(data + "/names.ndx"), IndexLine("ADAMS, MARY", 2) + IndexLine("SMITH, JOHN", 1));

  GatedPrograms::Release(data, "keltoprn");
  ASSERT_TRUE(AtLabelAboutBox(t));
  ASSERT_TRUE(AtLabelMenu(t));
  t.Type("7");
  EXPECT_TRUE(EndedRestored(t, 0));
}

// A whole session from keltoprn: three records added, one found, one
// printed, one edited, one deleted, Quit.
TEST(DatabaseEndToEnd, AddFindPrintEditDeleteFromLabelProgram) {
  TmuxTerminal t(Keltoprn(), {"KELTO_PRINTER=printer.out"});
  const std::string dir = t.Dir();
  ASSERT_TRUE(AtLabelMenu(t));
  t.Type("6");
  ASSERT_TRUE(AtDatabaseMenu(t));
  for (const Fields& f : {kSmith, kAdams, kMcDonald}) ASSERT_TRUE(AddRecord(t, f));

  // Find: the display shows the record found, at full width.
  ASSERT_TRUE(StartSearch(t, '2', "smi"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"SMITH, JOHN"});
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("PRESS ANY KEY TO CONTINUE", 25, 27)) << t.Dump();
  EXPECT_EQ(t.Text(9, 35, 10), "John      ");
  EXPECT_EQ(t.Text(10, 35, 15), "Smith          ");
  EXPECT_EQ(t.Text(11, 35, 25), "12 Main St               ");
  EXPECT_EQ(t.Text(12, 35, 30), "Springfield IL 62701          ");
  t.Press("Down");  // any key, an arrow too
  ASSERT_TRUE(AtDatabaseMenu(t));

  // Print a label: the bytes reach the printer file, then the menu again.
  ASSERT_TRUE(StartSearch(t, '5', "AD"));
  t.Press("Enter");
  EXPECT_TRUE(WaitForBytes(dir + "/printer.out", LabelOf(kAdams))) << Visible(ReadBytes(dir + "/printer.out"));
  ASSERT_TRUE(AtDatabaseMenu(t));

  // Edit: the street of Mc Donald overwritten from its first column.
  ASSERT_TRUE(StartSearch(t, '3', "mc"));
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("Mc Donald", 10, 35)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("CURSOR KEYS:", 25, 1)) << t.Dump();
  t.Press("Down");
  t.Press("Down");
  t.Type("9");
  t.Press("Enter");
  t.Press("Enter");
  ASSERT_TRUE(AtDatabaseMenu(t));

  // Delete: Smith, confirmed with y.
  ASSERT_TRUE(StartSearch(t, '4', "smith"));
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("Delete this record ?  Y/N ", 25, 27)) << t.Dump();
  t.Type("y");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ListEverything(t), (std::vector<std::string>{"ADAMS, MARY", "MC DONALD, ANN"}));

  t.Type("6");
  ASSERT_TRUE(AtLabelAboutBox(t));
  Fields edited = kMcDonald;
  edited.street = "9 Elm Rd";
  std::string deleted = RecordOf(kSmith, 1);
  deleted[10] = '\x14';
  EXPECT_EQ(Visible(ReadBytes(dir + "/names.dat")), Visible(deleted + RecordOf(kAdams, 2) + RecordOf(edited, 3)));
  EXPECT_EQ(Visible(ReadBytes(dir + "/names.ndx")),
            Visible(IndexLine("\x14mith, John", 1) + IndexLine("ADAMS, MARY", 2) + IndexLine("MC DONALD, ANN", 3)));
  EXPECT_EQ(ReadBytes(dir + "/printer.out"), LabelOf(kAdams));
  EXPECT_TRUE(AtLabelMenu(t));
}

// A printer that fails: the label is abandoned, its failure stands on the
// status row until a key, and the next print, once the destination works,
// sends the whole label.
struct PrinterTrouble {
  const char* name;
  const char* printer;  // KELTO_PRINTER, relative to the working directory
  void (*spoil)(const std::string& dir);
  void (*mend)(const std::string& dir);
  const char* output;   // where the label arrives once mended
  const char* message;  // shown on row 25
};
void PrintTo(const PrinterTrouble& c, std::ostream* os) { *os << c.name; }

void WriteScript(const std::string& path, const std::string& body) {
  WriteBytes(path, "#!/bin/sh\n" + body + "\n");
  fs::permissions(path, fs::perms::owner_all);
}

const PrinterTrouble kPrinterTroubles[] = {
    {"MissingDirectory", "spool/printer.out", [](const std::string&) {},
     [](const std::string& dir) { fs::create_directory(dir + "/spool"); }, "spool/printer.out",
     "Device unavailable: spool/printer.out not found"},
    {"Directory", "spool", [](const std::string& dir) { fs::create_directory(dir + "/spool"); },
     [](const std::string& dir) { fs::remove(dir + "/spool"); }, "spool", "Device I/O error: spool is a directory"},
    {"FullDevice", "lp", [](const std::string& dir) { fs::create_symlink("/dev/full", dir + "/lp"); },
     [](const std::string& dir) { fs::remove(dir + "/lp"); }, "lp", "Out of paper"},
    {"CommandFails", "|./lp.sh", [](const std::string& dir) { WriteScript(dir + "/lp.sh", "exec false"); },
     [](const std::string& dir) { WriteScript(dir + "/lp.sh", "exec cat >> printer.out"); }, "printer.out",
     "Device I/O error"},
    {"CommandNotFound", "|./lp.sh", [](const std::string&) {},
     [](const std::string& dir) { WriteScript(dir + "/lp.sh", "exec cat >> printer.out"); }, "printer.out",
     "Device unavailable: command not found in './lp.sh'"},
};

class DatabasePrinterTrouble : public testing::TestWithParam<PrinterTrouble> {};

TEST_P(DatabasePrinterTrouble, BackAtTheMenuThenPrintsOnceMended) {
  const PrinterTrouble& trouble = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", RecordOf(kSmith, 1));
  WriteBytes(dir / "names.ndx", IndexLine("SMITH, JOHN", 1));
  trouble.spoil(dir.Path());
  TmuxTerminal t(Keltoadr(), {std::string("KELTO_PRINTER=") + trouble.printer}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  const std::vector<std::string> menu = t.Rows();

  ASSERT_TRUE(StartSearch(t, '5', ""));
  t.Press("Enter");
  const std::string message = trouble.message;
  const int column = (80 - static_cast<int>(message.size())) / 2;
  ASSERT_TRUE(t.WaitFor(message, 25, column)) << t.Dump();
  EXPECT_EQ(t.Cell(25, column).fg, 15);
  EXPECT_EQ(t.Cell(25, column).bg, 4);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(t.WaitFor(message, 25, column, 0ms)) << "the notice went without a key\n" << t.Dump();
  t.Type("x");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(t.Rows(), menu) << "the notice was left on the menu\n" << t.Dump();
  // Nothing arrived (a device such as /dev/full is not read back).
  if (!fs::is_symlink(dir / trouble.output)) {
    EXPECT_EQ(ReadBytes(dir / trouble.output), "");
  }

  trouble.mend(dir.Path());
  ASSERT_TRUE(StartSearch(t, '5', ""));
  t.Press("Enter");
  EXPECT_TRUE(WaitForBytes(dir / trouble.output, LabelOf(kSmith))) << Visible(ReadBytes(dir / trouble.output));
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(t.Rows(), menu) << t.Dump();
  EXPECT_EQ(ReadBytes(dir / "names.dat"), RecordOf(kSmith, 1));
}

INSTANTIATE_TEST_SUITE_P(DatabasePrinter, DatabasePrinterTrouble, testing::ValuesIn(kPrinterTroubles),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// With no printer named and none found, row 25 says how to name one.
TEST(DatabaseEndToEnd, NoPrinterSetIsToldOnRow25) {
  if (fs::exists("/dev/usb/lp0") || fs::exists("/dev/lp0")) GTEST_SKIP() << "a printer device is there";
  TempDir dir;
  WriteBytes(dir / "names.dat", RecordOf(kSmith, 1));
  WriteBytes(dir / "names.ndx", IndexLine("SMITH, JOHN", 1));
  TmuxTerminal t(Keltoadr(), {"KELTO_PRINTER="}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(StartSearch(t, '5', ""));
  t.Press("Enter");
  const std::string message = "Device unavailable: no printer set (KELTO_PRINTER)";
  EXPECT_TRUE(t.WaitFor(message, 25, (80 - static_cast<int>(message.size())) / 2)) << t.Dump();
}

// Double quotes and commas in names: the line format has no escape, yet the
// key reads back as written, so Quit and a restart find the name again
// without a rebuild (which would file it under its trimmed key instead).
TEST(DatabaseEndToEnd, NameWithQuotesIsFoundAfterRestart) {
  const Fields quoted{"Al \"Ace\"", "O\" Brien, Jr", "1 Quay St", "Cork"};
  const std::string key = "O\"BRIEN,JR, AL\"ACE\"";
  TmuxTerminal t(Keltoprn());
  const std::string dir = t.Dir();
  ASSERT_TRUE(AtLabelMenu(t));
  t.Type("6");
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(AddRecord(t, quoted));
  t.Type("6");
  ASSERT_TRUE(AtLabelAboutBox(t));
  ASSERT_TRUE(AtLabelMenu(t));
  EXPECT_EQ(ReadBytes(dir + "/names.ndx"), IndexLine(key, 1));

  t.Type("6");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(ReadBytes(dir + "/names.ndx"), IndexLine(key, 1)) << "the index was rebuilt";
  ASSERT_TRUE(StartSearch(t, '2', "o\"b"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{key});
  t.Press("Enter");
  ASSERT_TRUE(t.WaitFor("PRESS ANY KEY TO CONTINUE", 25, 27)) << t.Dump();
  EXPECT_EQ(t.Text(9, 35, 10), "Al \"Ace\"  ");
  EXPECT_EQ(t.Text(10, 35, 15), "O\" Brien, Jr   ");
  EXPECT_EQ(ReadBytes(dir + "/names.dat"), RecordOf(quoted, 1));
}

// SIGHUP, SIGTERM, SIGINT or Ctrl-C ends the program at its next key wait,
// at the menu, in the middle of typing a record or at the search's prompt:
// the terminal comes back and names.ndx holds every record added in this
// run; the half-typed one is not stored.
enum class Where { Menu, Editor, SearchPrompt };
struct SignalCase {
  const char* name;
  int signal;  // 0: Ctrl-C typed
  Where where;
};
void PrintTo(const SignalCase& c, std::ostream* os) { *os << c.name; }

class DatabaseSignal : public testing::TestWithParam<SignalCase> {};

TEST_P(DatabaseSignal, EndsSavingTheIndex) {
  const SignalCase& c = GetParam();
  TempDir dir;
  WriteBytes(dir / "names.dat", RecordOf(kSmith, 1));
  WriteBytes(dir / "names.ndx", IndexLine("SMITH, JOHN", 1));
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(AddRecord(t, kAdams));
  if (c.where == Where::Editor) {
    t.Type("1");
    ASSERT_TRUE(t.WaitFor("Adding New Record", 4, 33)) << t.Dump();
    t.Type("Ann");
    t.Press("Enter");
    t.Type("Mc");
    ASSERT_TRUE(t.WaitFor("Mc", 10, 35)) << t.Dump();
  } else if (c.where == Where::SearchPrompt) {
    t.Type("2");
    ASSERT_TRUE(t.WaitFor("Last Name: ", 25, 30)) << t.Dump();
    t.Type("Sm");
    ASSERT_TRUE(t.WaitFor("Last Name: Sm", 25, 30)) << t.Dump();
  }
  if (c.signal == 0)
    t.Press("C-c");
  else
    t.Signal(c.signal);
  EXPECT_TRUE(EndedRestored(t, 1));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), IndexLine("ADAMS, MARY", 2) + IndexLine("SMITH, JOHN", 1));
  EXPECT_EQ(ReadBytes(dir / "names.dat"), RecordOf(kSmith, 1) + RecordOf(kAdams, 2));
}

INSTANTIATE_TEST_SUITE_P(DatabaseSignals, DatabaseSignal,
                         testing::Values(SignalCase{"HangupAtMenu", SIGHUP, Where::Menu},
                                         SignalCase{"TerminateAtMenu", SIGTERM, Where::Menu},
                                         SignalCase{"InterruptAtMenu", SIGINT, Where::Menu},
                                         SignalCase{"HangupInEditor", SIGHUP, Where::Editor},
                                         SignalCase{"TerminateInEditor", SIGTERM, Where::Editor},
                                         SignalCase{"CtrlCAtMenu", 0, Where::Menu},
                                         SignalCase{"CtrlCInEditor", 0, Where::Editor},
                                         SignalCase{"CtrlCAtSearchPrompt", 0, Where::SearchPrompt}),
                         [](const auto& test_info) { return std::string(test_info.param.name); });

// At 80 x 24 the notice tells the size and the way out, and Ctrl-C takes it
// with the index saved.
TEST(DatabaseEndToEnd, CtrlCQuitsAWindowTooSmallSavingTheIndex) {
  TempDir dir;
  WriteBytes(dir / "names.dat", RecordOf(kSmith, 1));
  TmuxTerminal t(Keltoadr(), {}, 80, 24, dir.Path());
  ASSERT_TRUE(t.WaitFor("Please make this window at least 80 x 25", 1, 1)) << t.Dump();
  ASSERT_TRUE(t.WaitFor("This one is 80 x 24; Ctrl-C quits.", 2, 1)) << t.Dump();
  t.Press("C-c");
  EXPECT_TRUE(EndedRestored(t, 1));
  EXPECT_EQ(ReadBytes(dir / "names.ndx"), IndexLine("SMITH, JOHN", 1));
}

// A terminal sends Alt with a key as ESC and the key at once. At the menu
// that is the PC's extended key: Alt+1 (scan code 120) is refused, Alt+M (50)
// moves the highlight to item 2 without choosing it. In the field editor it
// is ignored, so the record typed around it is stored.
TEST(DatabaseEndToEnd, AltKeysAreExtendedKeysNotEsc) {
  TempDir dir;
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  const std::string menu = t.Snapshot();
  t.SendBytes(
      "\x1b"
      "1");
  t.SendBytes("\x1bm");
  ASSERT_TRUE(t.WaitFor("2  Find a record  ", 12, 31)) << t.Dump();
  for (int wait = 0; wait < 100 && t.Cell(12, 31).bg != 7; ++wait) std::this_thread::sleep_for(20ms);
  EXPECT_EQ(t.Cell(12, 31).bg, 7) << "Alt+M did not highlight item 2\n" << t.Dump();
  EXPECT_EQ(t.Cell(11, 31).bg, 0) << t.Dump();
  t.Press("Up");
  ASSERT_TRUE(t.WaitForSnapshot(menu)) << "Alt+1 started something\n" << t.Dump();

  t.Type("1");
  ASSERT_TRUE(t.WaitFor("First Name:", 9, 16)) << t.Dump();
  t.Type("Hello");
  t.SendBytes(
      "\x1b"
      "a");
  t.Type("\rWorld\r");
  t.SendBytes(
      "\x1b"
      "b");
  t.Type("1 Elm St\rSalem\r");
  ASSERT_TRUE(t.WaitFor("Correct ? Y/N ", 17, 32)) << t.Dump();
  t.Type("y");
  ASSERT_TRUE(AtDatabaseMenu(t));
  EXPECT_EQ(Visible(ReadBytes(dir / "names.dat")), Visible(Record("Hello", "World", "1 Elm St", "Salem", 1)));
}

}  // namespace
}  // namespace kelto::e2e::db
