// keltoadr export: the live records in index order, the database only read.

#include <gtest/gtest.h>

#include <filesystem>

#include "batch_run.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::Person;
using model::test::ReadFile;
using model::test::RecordsBytes;
using model::test::WriteFile;

const std::string D(1, model::DeletedMark);

class Export : public InDataDir {
 protected:
  // Smith, a deleted Adams, Mc Brown, Mcatee.
  void WriteDatabase(const std::string& index) {
    // Records take slots 1 to 4 in this order, which the index lines refer to. The mark stands in
    // place of the A of Adams, and \x94 is ö in code page 437.
    WriteFile(model::kNamesFile,
              RecordsBytes({model::MakeRecord("John", "Smith", "1 Main St", "Boston, MA", 1),
                            Person("Mary", D + "dams", 2), model::MakeRecord("Al", "Mc Brown", "", "K\x94ln", 3),
                            model::MakeRecord("Zed", "Mcatee", "", "", 4)}));
    // Written directly rather than by an import, so a test controls the exact index and can make
    // it disagree with the records.
    WriteFile(model::kIndexFile, index);
  }
};

// The add's squeezed keys: MCATEE before MCBROWN.
const std::string kIndex =
    "\"" + D + "DAMS, MARY\",2\r\n\"MCATEE, ZED\",4\r\n\"MCBROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n";
const std::string kHeader = "First Name,Last Name,Street,City\r\n";
// The city holds a comma, so CSV must quote that field.
const std::string kSmith = "John,Smith,1 Main St,\"Boston, MA\"\r\n";

TEST_F(Export, LiveRecordsInIndexOrderWithTheirTrailingBlanksTrimmed) {
  WriteDatabase(kIndex);
  BatchRun run = Keltoadr({"export"});
  EXPECT_EQ(run.status, 0) << run.err;
  // The index gives slots 2, 4, 3, 1; the deleted 2 is skipped, leaving Mcatee, Mc Brown, Smith.
  // The city comes out as UTF-8.
  EXPECT_EQ(run.out, kHeader + "Zed,Mcatee,,\r\nAl,Mc Brown,,Köln\r\n" + kSmith);
  // Silence on err shows that the index was accepted as it stood; a rebuild would have been
  // reported there.
  EXPECT_EQ(run.err, "");
}

TEST_F(Export, EachFormatToAFile) {
  WriteDatabase(kIndex);
  for (const char* format : {"csv", "vcard", "abook"}) {
    SCOPED_TRACE(format);
    BatchRun run = Keltoadr({"export", "--format", format, "--output", "out"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // The same name is reused for each format, so leftovers from a longer earlier export would
    // break this equality.
    EXPECT_EQ(ReadFile("out"), Keltoadr({"export", "--format", format}).out);
  }
  // Relies on abook being the last format in the loop, as out then holds its text.
  EXPECT_NE(ReadFile("out").find("name=Al Mc Brown\ncity=Köln\n"), std::string::npos) << ReadFile("out");
}

// A names.ndx that disagrees with the records (Adams live there): the
// records in a rebuild's order (trimmed keys: MC BROWN before MCATEE), and
// nothing written.
TEST_F(Export, AnUntrustedIndexIsRebuiltInMemoryOnly) {
  // Only slot 2's key differs from the matching index: it spells ADAMS where the record has the
  // deleted mark.
  const std::string stale = "\"ADAMS, MARY\",2\r\n\"MCATEE, ZED\",4\r\n\"MCBROWN, AL\",3\r\n\"SMITH, JOHN\",1\r\n";
  WriteDatabase(stale);
  std::string names = ReadFile(model::kNamesFile);
  BatchRun run = Keltoadr({"export"});
  EXPECT_EQ(run.status, 0);
  // In the rebuilt keys the space in MC BROWN sorts before the A in MCATEE, so these two swap
  // places compared with the stored index. That order shows which index was used.
  EXPECT_EQ(run.out, kHeader + "Al,Mc Brown,,Köln\r\nZed,Mcatee,,\r\n" + kSmith);
  EXPECT_NE(run.err.find("names.ndx is missing or out of date"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(model::kIndexFile), stale);
  EXPECT_EQ(ReadFile(model::kNamesFile), names);
}

TEST_F(Export, NoDatabaseIsAnEmptyListAndCreatesNothing) {
  BatchRun run = Keltoadr({"export"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kHeader);
  // Checked after the run: neither names.dat nor names.ndx may appear just because someone
  // exported.
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// Misuse of the command line ends with 2, a failure while working with 1. No database is needed,
// since exporting an empty directory succeeds by itself and so cannot cause the last case's
// failure.
TEST_F(Export, FailuresAndMisuse) {
  struct {
    std::vector<std::string> args;
    int status;
    const char* err;
  } const cases[] = {
      {{"export", "--format", "pdf"}, 2, "unknown format 'pdf'"},
      {{"export", "stray"}, 2, "extra operand"},
      {{"export", "--output", "no/such/dir/out.csv"},
       1,
       "keltoadr export: no/such/dir/out.csv: No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    BatchRun run = Keltoadr(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
