// keltoadr import: what goes in, what is reported, the exit status, and
// nothing written where nothing could be imported.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>

#include "batch_run.hpp"
#include "support/child_process.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::test::ReadFile;
using model::test::WriteFile;

class Import : public InDataDir {};

// The same records back, in the import's key order; this program's own CSV
// comes back byte for byte.
TEST_F(Import, ItsOwnCsvComesBackAsTheSameFile) {
  const std::string csv =
      "First Name,Last Name,Street,City\r\n"
      "Ann,\"O\"\"Hara\",1 Main St,\"Boston, MA 02101\"\r\n"
      "John,Smith,,\r\n"
      "Zoë,Åberg,\"Storgatan 4, 2 tr\",Malmö 211 34\r\n";  // upper-casing leaves Å: it sorts last
  WriteFile("people.csv", csv);
  BatchRun run = Keltoadr({"import", "people.csv"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "3 people kept\n");
  EXPECT_EQ(Keltoadr({"export"}).out, csv);
}

// Every format out and in again: the records of the first database less
// the ones an import skips (the same name and address earlier: Mc Donald
// and McDonald at 1 Elm St).
// Every format gives the records back, abook's too: its one name field
// comes with the name's parts in a custom field, so a last name of two
// words comes back whole.
TEST_F(Import, ExportThenImportGivesTheRecordsBackLessTheSkippedOnes) {
  WriteFile("first.csv",
            "First Name,Last Name,Street,City\r\nAnn,Mc Donald,1 Elm St,Dover\r\nAnn,McDonald,1 Elm St.,Dover\r\n"
            "Bo,Lee,\"3 Bay Rd, Hull\",\r\n");
  ASSERT_EQ(Keltoadr({"import", "first.csv"}).status, 1);  // the second Ann is skipped
  const std::string records = Keltoadr({"export"}).out;
  EXPECT_EQ(records,
            "First Name,Last Name,Street,City\r\nBo,Lee,\"3 Bay Rd, Hull\",\r\nAnn,Mc Donald,1 Elm St,Dover\r\n");
  for (const std::string format : {"csv", "vcard", "abook"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Keltoadr({"export", "--format", format, "--output", "out"}).status, 0);
    fs::create_directory(format);
    fs::current_path(format);
    BatchRun run = Keltoadr({"import", "../out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Keltoadr({"export"}).out, records);
    fs::current_path("..");
  }
}

// One line for each person skipped or whose record is shortened, with the
// name as the file has it; then each kind once, counted.
TEST_F(Import, SkippedAndChangedPeopleAreReportedOneLineEach) {
  WriteFile("old.csv", "First Name,Last Name\nJohn,Smith\n");
  ASSERT_EQ(Keltoadr({"import", "old.csv"}).status, 0);
  WriteFile("new.csv",
            "Given Name;Surname;Home City;Home State;Home Postal Code\n"
            "John;SMITH;;;\n"  // on file: the same name in another case, no address either
            "Ann;Mc Donald;Dover;DE;19901\n"
            "Ann;McDonald;;;\n"  // the same name at another address: another person
            ";Cher;;;\n"
            ";Cher;;;\n"                            // the same earlier in this import
            "Łukasz;Żółć-Wiśniewska-Kowalska;;;\n"  // transliterated and cut
            "Ann;;;;\n"                             // a given name alone is the record's last name
            "Ann;Mc-Donald;dover;DE;19901\n");      // line 3 but for punctuation and case
  BatchRun run = Keltoadr({"import", "new.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "new.csv:2: SMITH, John: skipped: already on file at the same address\n"
            "new.csv:6: Cher: skipped: already on file at the same address (from new.csv:5)\n"
            "new.csv:7: Żółć-Wiśniewska-Kowalska, Łukasz: first name \"Lukasz\" in the record (letters "
            "transliterated); last name \"Zólc-Wisniewska\" in the record (letters transliterated, cut at its "
            "width), kept whole in the store\n"
            "new.csv:9: Mc-Donald, Ann: skipped: already on file at the same address (from new.csv:3)\n"
            "5 people kept; 1 first name transliterated in the record, kept whole in the store; 1 last name "
            "transliterated in the record, kept whole in the store; 1 last name longer than the record, kept whole "
            "in the store; 3 skipped already on file at the same address\n");
  EXPECT_EQ(Keltoadr({"export"}).out,
            "First Name,Last Name,Street,City\r\n,Ann,,\r\n,Cher,,\r\nAnn,Mc Donald,,Dover DE 19901\r\n"
            "Ann,McDonald,,\r\nJohn,Smith,,\r\nLukasz,Zólc-Wisniewska,,\r\n");
}

// names.dat written behind the store's back (an older keltoadr, a restored
// backup): the next import brings the contact up to the record, says so
// once, and keeps what the record does not hold.
TEST_F(Import, ARecordChangedBehindTheStoresBackIsBroughtUpAndToldOnce) {
  WriteFile("first.csv",
            "First Name,Last Name,Street,City,E-mail Address\r\nAnn,Lee,1 Elm St,Dover,ann@example.org\r\n");
  ASSERT_EQ(Keltoadr({"import", "first.csv"}).status, 0);
  std::string names = ReadFile(model::kNamesFile);
  names[model::kFirstNameWidth + model::kLastNameWidth] = '9';  // "9 Elm St"
  WriteFile(model::kNamesFile, names);
  WriteFile("second.csv", "First Name,Last Name,Street,City\r\nBo,Fox,2 Bay Rd,Hull\r\n");
  const std::string notice = "keltoadr import: names.dat was changed outside: 1 contact brought up to it\n";
  EXPECT_TRUE(Keltoadr({"import", "second.csv"}).err.starts_with(notice));
  const std::string card = Keltoadr({"export", "--format", "vcard"}).out;
  EXPECT_NE(card.find("ADR:;;9 Elm St;Dover"), std::string::npos) << card;
  EXPECT_NE(card.find("ann@example.org"), std::string::npos) << card;
  WriteFile("third.csv", "First Name,Last Name,Street,City\r\nCy,Ng,3 Oak Ln,Ely\r\n");
  EXPECT_EQ(Keltoadr({"import", "third.csv"}).err.find("changed outside"), std::string::npos);
}

TEST_F(Import, CheckReportsTheSameAndWritesNothing) {
  WriteFile("a.csv", "First Name,Last Name,Street\nAnn,Smith,\n,Cher,\nBo,,\n,,1 Elm St\n");
  BatchRun run = Keltoadr({"import", "--check", "a.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "a.csv:5: (no name): skipped: no name\n3 people kept; 1 skipped without a name (--check: nothing written)\n");
  EXPECT_FALSE(fs::exists(model::kNamesFile));
  EXPECT_FALSE(fs::exists(model::kIndexFile));
}

// Files that cannot be read as addresses, and files of nobody to import:
// the status, a message naming the file and line, and no database files.
TEST_F(Import, BadInputWritesNothing) {
  struct Case {
    const char* name;
    std::string bytes;  // the file a.txt; none when empty and missing is set
    bool missing;
    std::vector<std::string> args;
    int status;
    std::string err;  // a line the report must hold
  };
  const Case cases[] = {
      // clang-format off
      {"an unterminated quote", "First Name,Last Name\nAnn,Smith\nBob,\"Jones\nCy,Lee\n", false, {}, 2,
       "a.txt:3: a quoted field is not closed\n"},
      {"a binary file", std::string("Ann,Smith\n\0\x01\x02", 13), false, {}, 2,
       "a.txt:2: binary data (a NUL byte), not a text file of addresses\n"},
      {"an empty file", "", false, {}, 2, "a.txt: the file is empty\n"},
      {"a file that does not exist", "", true, {}, 2, "a.txt: cannot be read: No such file or directory\n"},
      {"a directory", "", true, {"."}, 2, ".: cannot be read: Is a directory\n"},
      {"no vCard in a file named as one", "Ann,Smith\n", false, {"--format", "vcard"}, 2,
       "a.txt: no vCard in it (no BEGIN:VCARD line)\n"},
      {"only a vCard without a name", "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:123\r\nEND:VCARD\r\n", false, {}, 1,
       "a.txt:1: (no name): skipped: no name\n0 people kept; 1 skipped without a name\n"},
      {"a 10 MB single line", std::string(10 << 20, 'x'), false, {}, 2,
       "a.txt:1: the first row names none of the columns known (first, middle, last, "},
      {"rows without a header", "Ann,Smith\nBo,Lee\n", false, {}, 2,
       "a.txt:1: the first row names none of the columns known (first, middle, last, "},
      {"a column list naming no column", "Ann,Smith\n", false, {"--columns", "first,nonsense"}, 2,
       "a.txt: the column list names \"nonsense\", which is none of: first, middle, last"},
      {"one good file and one bad", "First Name,Last Name\nAnn,\"Smith\n", false, {"good.csv"}, 2,
       "keltoadr import: nothing imported: 1 file could not be read as addresses\n"},
      {"an unknown format", "Ann,Smith\n", false, {"--format", "xml"}, 2, "unknown format 'xml'"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("a.txt");
    if (!c.missing) WriteFile("a.txt", c.bytes);
    WriteFile("good.csv", "First Name,Last Name\nBo,Lee\n");
    std::vector<std::string> args{"import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (c.args.empty() || c.args[0] != ".") args.push_back("a.txt");
    BatchRun run = Keltoadr(args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err.substr(0, 500);
    EXPECT_FALSE(fs::exists(model::kNamesFile));
    EXPECT_FALSE(fs::exists(model::kIndexFile));
  }
}

TEST_F(Import, AWindows1252FileIsReadAsSuchAndSaysSo) {
  WriteFile("outlook.csv", "First Name,Last Name,City\r\nFran\xE7ois,Dubois,K\xF6ln\r\n");
  BatchRun run = Keltoadr({"import", "outlook.csv"});
  EXPECT_EQ(run.status, 0) << "read unchanged";
  EXPECT_EQ(run.err, "outlook.csv: not UTF-8: read as Windows-1252\n1 person kept\n");
  EXPECT_EQ(Keltoadr({"export"}).out, "First Name,Last Name,Street,City\r\nFrançois,Dubois,,Köln\r\n");
}

// Past 32767 records: refused whole, before anything is written (not even
// the index the read of a database without one would otherwise save).
TEST_F(Import, MoreRecordsThanTheFileCanNumberAreRefusedWhole) {
  std::string names;
  for (int i = 1; i <= model::kMaxRecords - 1; ++i) {
    auto bytes =
        model::EncodeRecord(model::MakeRecord("P", "Name" + std::to_string(i), "", "", static_cast<std::int16_t>(i)));
    names.append(bytes.data(), bytes.size());
  }
  WriteFile(model::kNamesFile, names);
  WriteFile("two.csv", "First Name,Last Name\nAnn,Smith\nBo,Lee\n");
  BatchRun run = Keltoadr({"import", "two.csv"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "keltoadr import: nothing imported: names.dat holds 32766 records and 2 more would pass 32767\n");
  EXPECT_TRUE(ReadFile(model::kNamesFile) == names);
  EXPECT_FALSE(fs::exists(model::kIndexFile));
  WriteFile("one.csv", "First Name,Last Name\nAnn,Smith\n");
  EXPECT_EQ(Keltoadr({"import", "one.csv"}).status, 0) << "the last one fits";
}

// A write that fails (here at a file size limit, SIGXFSZ ignored): the
// status, the failure, and the database as it was.
TEST_F(Import, AFailedWriteImportsNothing) {
  WriteFile("old.csv", "First Name,Last Name\nJohn,Smith\n");
  ASSERT_EQ(Keltoadr({"import", "old.csv"}).status, 0);
  const std::string names = ReadFile(model::kNamesFile), index = ReadFile(model::kIndexFile);
  std::string many = "First Name,Last Name\n";
  for (int i = 0; i < 2000; ++i) many += "P,Name" + std::to_string(i) + "\n";
  WriteFile("many.csv", many);
  std::string report = kelto::test::InChild([] {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("skip: no setrlimit");
    BatchRun run = Keltoadr({"import", "many.csv"});
    return std::to_string(run.status) + " " + run.err;
  });
  if (report.starts_with("skip:")) GTEST_SKIP() << report;
  EXPECT_EQ(report.substr(0, 2), "2 ");
  EXPECT_NE(report.find("keltoadr import: nothing imported: names.dat: "), std::string::npos) << report;
  EXPECT_EQ(ReadFile(model::kNamesFile), names);
  EXPECT_EQ(ReadFile(model::kIndexFile), index);
  EXPECT_FALSE(fs::exists(model::kJournalFile));
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
