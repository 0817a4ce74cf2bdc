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
  EXPECT_EQ(run.err, "imported 3\n");
  EXPECT_EQ(Keltoadr({"export"}).out, csv);
}

// Every format out and in again: the records of the first database less
// the ones an import skips (a key on file earlier: Mc Donald and McDonald).
// abook's file has one name, split at its last blank on the way in, so a
// last name of two words comes back cut in two.
TEST_F(Import, ExportThenImportGivesTheRecordsBackLessTheSkippedOnes) {
  WriteFile("first.csv",
            "First Name,Last Name,Street,City\r\nAnn,Mc Donald,1 Elm St,Dover\r\nAnn,McDonald,2 Elm St,Dover\r\n"
            "Bo,Lee,\"3 Bay Rd, Hull\",\r\n");
  ASSERT_EQ(Keltoadr({"import", "first.csv"}).status, 1);  // the second Ann is skipped
  const std::string records = Keltoadr({"export"}).out;
  EXPECT_EQ(records,
            "First Name,Last Name,Street,City\r\nBo,Lee,\"3 Bay Rd, Hull\",\r\nAnn,Mc Donald,1 Elm St,Dover\r\n");
  const std::string splitAtLastBlank =
      "First Name,Last Name,Street,City\r\nAnn Mc,Donald,1 Elm St,Dover\r\nBo,Lee,\"3 Bay Rd, Hull\",\r\n";
  for (const std::string format : {"csv", "vcard", "abook"}) {
    SCOPED_TRACE(format);
    ASSERT_EQ(Keltoadr({"export", "--format", format, "--output", "out"}).status, 0);
    fs::create_directory(format);
    fs::current_path(format);
    BatchRun run = Keltoadr({"import", "../out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Keltoadr({"export"}).out, format == "abook" ? splitAtLastBlank : records);
    fs::current_path("..");
  }
}

TEST_F(Import, SkippedAndChangedPeopleAreReportedOneLineEach) {
  WriteFile("old.csv", "John,Smith\n");
  ASSERT_EQ(Keltoadr({"import", "old.csv"}).status, 0);
  WriteFile("new.csv",
            "Given Name;Surname;Home City;Home State;Home Postal Code\n"
            "John;SMITH;;;\n"  // already on file (the key is upper case)
            "Ann;Mc Donald;Dover;DE;19901\n"
            "Ann;McDonald;;;\n"  // the same key earlier in this import
            ";Cher;;;\n"         // no first name: such keys are never found
            ";Cher;;;\n"
            "Łukasz;Żółć-Wiśniewska-Kowalska;;;\n"  // transliterated and cut
            "Ann;;;;\n");                           // no last name
  BatchRun run = Keltoadr({"import", "new.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "new.csv:2: SMITH, John: skipped: That name is already on file\n"
            "new.csv:4: McDonald, Ann: skipped: That name is already on file (from new.csv:3)\n"
            "new.csv:7: Zólc-Wisniewska, Lukasz: first name \"Łukasz\" became \"Lukasz\" (letters transliterated); "
            "last name \"Żółć-Wiśniewska-Kowalska\" became \"Zólc-Wisniewska\" (letters transliterated, cut at its "
            "width)\n"
            "new.csv:8: Ann: skipped: no last name\n"
            "imported 4, skipped 2 already on file, skipped 1 without a last name, shortened 1, transliterated 1\n");
  EXPECT_EQ(Keltoadr({"export"}).out,
            "First Name,Last Name,Street,City\r\n,Cher,,\r\n,Cher,,\r\nAnn,Mc Donald,,Dover DE 19901\r\n"
            "John,Smith,,\r\nLukasz,Zólc-Wisniewska,,\r\n");
}

TEST_F(Import, CheckReportsTheSameAndWritesNothing) {
  WriteFile("a.csv", "Ann,Smith\n,Cher\nBo,\n");
  BatchRun run = Keltoadr({"import", "--check", "a.csv"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(
      run.err,
      "a.csv:3: Bo: skipped: no last name\nimported 2, skipped 1 without a last name (--check: nothing written)\n");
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
      {"an unterminated quote", "Ann,Smith\nBob,\"Jones\nCy,Lee\n", false, {}, 2,
       "a.txt:2: a quoted field is not closed\n"},
      {"a binary file", std::string("Ann,Smith\n\0\x01\x02", 13), false, {}, 2,
       "a.txt:2: binary data (a NUL byte), not a text file of addresses\n"},
      {"an empty file", "", false, {}, 2, "a.txt: the file is empty\n"},
      {"a file that does not exist", "", true, {}, 2, "a.txt: cannot be read: No such file or directory\n"},
      {"a directory", "", true, {"."}, 2, ".: cannot be read: Is a directory\n"},
      {"no vCard in a file named as one", "Ann,Smith\n", false, {"--format", "vcard"}, 2,
       "a.txt: no vCard in it (no BEGIN:VCARD line)\n"},
      {"only a vCard without a name", "BEGIN:VCARD\r\nVERSION:3.0\r\nTEL:123\r\nEND:VCARD\r\n", false, {}, 1,
       "a.txt:1: (no name): skipped: no last name\nimported 0, skipped 1 without a last name\n"},
      {"a 10 MB single line", std::string(10 << 20, 'x'), false, {}, 1, "imported 0, skipped 1 without a last name\n"},
      {"one good file and one bad", "Ann,\"Smith\n", false, {"good.csv"}, 2,
       "keltoadr import: nothing imported: 1 file could not be read as addresses\n"},
      {"an unknown format", "Ann,Smith\n", false, {"--format", "ldif"}, 2, "unknown format 'ldif'"},
      // clang-format on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove("a.txt");
    if (!c.missing) WriteFile("a.txt", c.bytes);
    WriteFile("good.csv", "Bo,Lee\n");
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
  EXPECT_EQ(run.err, "outlook.csv: not UTF-8: read as Windows-1252\nimported 1\n");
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
  WriteFile("two.csv", "Ann,Smith\nBo,Lee\n");
  BatchRun run = Keltoadr({"import", "two.csv"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "keltoadr import: nothing imported: names.dat holds 32766 records and 2 more would pass 32767\n");
  EXPECT_TRUE(ReadFile(model::kNamesFile) == names);
  EXPECT_FALSE(fs::exists(model::kIndexFile));
  WriteFile("one.csv", "Ann,Smith\n");
  EXPECT_EQ(Keltoadr({"import", "one.csv"}).status, 0) << "the last one fits";
}

// A write that fails (here at a file size limit, SIGXFSZ ignored): the
// status, the failure, and the database as it was.
TEST_F(Import, AFailedWriteImportsNothing) {
  WriteFile("old.csv", "John,Smith\n");
  ASSERT_EQ(Keltoadr({"import", "old.csv"}).status, 0);
  const std::string names = ReadFile(model::kNamesFile), index = ReadFile(model::kIndexFile);
  std::string many;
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
