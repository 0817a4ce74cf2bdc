#include "model/index_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include <cerrno>
#include <filesystem>

#include "model/work_dir.hpp"

namespace kelto::model {
namespace {

using test::FailureOf;
using test::ReadFile;
using test::WriteFile;

const std::string D(1, DeletedMark);

using IndexFileTest = test::InWorkDir;

TEST(IndexLine, IsWrittenByteForByte) {
  EXPECT_EQ(FormatIndexLine(MakeEntry("SMITH, JOHN", 7)), "\"SMITH, JOHN\",7\r\n");
  EXPECT_EQ(FormatIndexLine(MakeEntry("SMITH, JOHN", 7)).size(), 17u);
  EXPECT_EQ(FormatIndexLine(MakeEntry(D + "mith, John", 12)), "\"" + D + "mith, John\",12\r\n");
  EXPECT_EQ(FormatIndexLine(MakeEntry("  LEAD, ", -5)), "\"  LEAD,\",-5\r\n");
  EXPECT_EQ(FormatIndexFile({MakeEntry("A, B", 2), MakeEntry("C, D", 1), MakeEntry("E, ", 3)}),
            "\"A, B\",2\r\n\"C, D\",1\r\n\"E,\",3\r\n");
}

TEST(IndexLine, ReadsTheKeyBetweenTheFirstQuoteAndTheLastQuoteBeforeTheLastComma) {
  const std::vector<std::pair<std::string, std::string>> readable = {
      {"\"SMITH, JOHN\",3\r", "SMITH, JOHN"},
      {"\"SMITH, JOHN\",3", "SMITH, JOHN"},
      {"\"O\"NEIL, PAT\",3", "O\"NEIL, PAT"},
      {"\"\"Q\", \"\",3", "\"Q\", \""},
      {"\"A,B\",\"C, D\",3", "A,B\",\"C, D"},
      {"\"\",3", ""},
      {"\"" + D + "mith, John\",3", D + "mith, John"},
      {"\"SMITH\",00003", "SMITH"},   // leading zeros: five digits
      {"\"SMITH\",000003", "SMITH"},  // and more than five
      {"\"SMITH\",\",3", "SMITH\","},
  };
  for (const auto& [line, key] : readable) {
    auto entry = ParseIndexLine(line);
    ASSERT_TRUE(entry) << line;
    EXPECT_EQ(KeyText(*entry), key) << line;
    EXPECT_EQ(entry->Key.size(), kKeyWidth) << line;
    EXPECT_EQ(entry->RecordNo, 3) << line;
  }
  for (const auto& [line, key] : readable) {
    if (key.size() > 0 && key.back() == ' ') continue;
    std::string written = FormatIndexLine(MakeEntry(key, 3));
    written.pop_back();  // the LF that ends the line
    EXPECT_EQ(ParseIndexLine(written), MakeEntry(key, 3)) << key;
  }
}

TEST(IndexLine, RejectsLinesThisProgramNeverWrites) {
  for (const std::string& line :
       std::vector<std::string>{"", "\r", "SMITH,7", "\"SMITH\"", "\"SMITH,7", "\",7", "\"SMITH\" ,7", "\"SMITH\",",
                                "\"SMITH\",+7", "\"SMITH\", 7", "\"SMITH\",7 ", "\"SMITH\",7x", "\"SMITH\",32768",
                                "\"SMITH\",-32769", " \"SMITH\",7", "\"" + std::string(31, 'K') + "\",7"}) {
    EXPECT_FALSE(ParseIndexLine(line)) << "line [" << line << "]";
  }
  EXPECT_TRUE(ParseIndexLine("\"" + std::string(30, 'K') + "\",-32768"));
  // The numbers at the ends of the range, and past them with five digits.
  for (auto [line, no] :
       std::vector<std::pair<std::string, int>>{{"\"K\",32767", 32767}, {"\"K\",0", 0}, {"\"K\",-0", 0}}) {
    auto entry = ParseIndexLine(line);
    ASSERT_TRUE(entry) << line;
    EXPECT_EQ(entry->RecordNo, no) << line;
  }
  EXPECT_FALSE(ParseIndexLine("\"K\",99999"));
  EXPECT_FALSE(ParseIndexLine("\"K\",,7"));
}

TEST(IndexFile, LoadsTheFirstRecordCountLines) {
  std::string six;
  for (int i = 1; i <= 6; ++i) six += "\"K" + std::to_string(i) + "\"," + std::to_string(i <= 5 ? i : 1) + "\r\n";
  ParsedIndex parsed = ParseIndexFile(six, 5);
  EXPECT_EQ(parsed.Problem, "");
  ASSERT_EQ(parsed.Entries.size(), 5u);
  EXPECT_EQ(parsed.Entries[4], MakeEntry("K5", 5));
  // The sixth line would repeat record 1, but it is not read at all.
  EXPECT_EQ(ParseIndexFile("\"A\",2\n\"B\",1", 2).Problem, "");  // bare LF, no final line end
}

TEST(IndexFile, SaysWhyItCannotBeTrusted) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"\"A\",1\r\n\"B\",2\r\n", "Input past end"},
      {"\"A\",1\r\n\r\n\"B\",2\r\n\"C\",3\r\n", "Bad index line"},
      {"\"A\",1\r\nB,2\r\n\"C\",3\r\n", "Bad index line"},
      {"\"A\",1\r\n\"B\",4\r\n\"C\",3\r\n", "Bad record number"},
      {"\"A\",1\r\n\"B\",0\r\n\"C\",3\r\n", "Bad record number"},
      {"\"A\",1\r\n\"B\",-2\r\n\"C\",3\r\n", "Bad record number"},
      {"\"A\",1\r\n\"B\",3\r\n\"C\",3\r\n", "Record number twice"},
  };
  for (const auto& [contents, problem] : cases) {
    ParsedIndex parsed = ParseIndexFile(contents, 3);
    EXPECT_EQ(parsed.Problem, problem) << contents;
    EXPECT_TRUE(parsed.Entries.empty()) << contents;
  }
}

TEST_F(IndexFileTest, ReplacesTheIndexFileWholeAndLeavesNoTemporaryFile) {
  EXPECT_FALSE(ReadIndexFile(1));
  WriteFile(kIndexFile, std::string(5000, 'x'));
  ReplaceIndexFile({MakeEntry("A", 1)});
  EXPECT_EQ(ReadFile(kIndexFile), "\"A\",1\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 1);
}

TEST_F(IndexFileTest, ReadsALargeIndexFileAsTheWholeTextParses) {
  // Lines cross the reader's block boundaries; the last has no line end.
  Index index;
  for (int n = 1; n <= 5000; ++n)
    index.push_back(MakeEntry("NAME " + std::to_string(n) + ", \"Q\", X", static_cast<std::int16_t>(n)));
  SortIndex(index);  // in key order, numbered in file order, so the first 4999 lines are a valid index too
  for (std::size_t i = 0; i < index.size(); ++i) index[i].RecordNo = static_cast<std::int16_t>(i + 1);
  std::string text = FormatIndexFile(index);
  text.resize(text.size() - 2);
  WriteFile(kIndexFile, text + "\r\n\"ignored\",1");
  for (std::int16_t count : {std::int16_t{5000}, std::int16_t{4999}}) {
    auto parsed = ReadIndexFile(count);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Problem, "");
    EXPECT_EQ(parsed->Entries, ParseIndexFile(text, count).Entries);
  }
  WriteFile(kIndexFile, text);
  EXPECT_EQ(ReadIndexFile(5000)->Entries.size(), 5000u);
  EXPECT_EQ(ReadIndexFile(5001)->Problem, "Input past end");
}

// The files in the directory but names.dat and names.ndx: a temporary file
// left behind shows here.
std::vector<std::string> OtherFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    if (entry.path().filename() != kIndexFile) names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(IndexFileTest, KeepsTheOldIndexFileWhenTheNewOneCannotBeWritten) {
  WriteFile(kIndexFile, "\"OLD\",1\r\n");
  Index big;
  for (int n = 1; n <= 50; ++n) big.push_back(MakeEntry("NEW " + std::to_string(n), static_cast<std::int16_t>(n)));
  {
    test::FileSizeLimit limit(100);  // the write fails part way, as on a full disk
    EXPECT_EQ(FailureOf([&] { ReplaceIndexFile(big); }), "Disk full");
  }
  EXPECT_EQ(ReadFile(kIndexFile), "\"OLD\",1\r\n");
  EXPECT_EQ(OtherFiles(), std::vector<std::string>{});
}

// Another user of a shared directory plants links where a temporary file
// could go; each keeps pointing at its target, the target is untouched, and
// names.ndx becomes a plain file with the permissions the old one had.
TEST_F(IndexFileTest, TheTemporaryFileIsNeverAPlantedLink) {
  WriteFile("victim", "precious");
  for (const char* planted : {"names.ndx.new", "names.ndx.tmp", "names.ndx~"})
    std::filesystem::create_symlink("victim", planted);
  WriteFile(kIndexFile, "\"OLD\",1\r\n");
  ASSERT_EQ(::chmod(kIndexFile, 0640), 0);
  ReplaceIndexFile({MakeEntry("NEW", 1)});
  EXPECT_EQ(ReadFile("victim"), "precious");
  EXPECT_EQ(ReadFile(kIndexFile), "\"NEW\",1\r\n");
  struct stat st {};
  ASSERT_EQ(::lstat(kIndexFile, &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  auto others = OtherFiles();
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<std::string>{"names.ndx.new", "names.ndx.tmp", "names.ndx~", "victim"}));
}

TEST_F(IndexFileTest, AFirstIndexFileGetsTheModeTheUmaskLeaves) {
  mode_t before = ::umask(027);
  ReplaceIndexFile({MakeEntry("NEW", 1)});
  ::umask(before);
  struct stat st {};
  ASSERT_EQ(::stat(kIndexFile, &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

}  // namespace
}  // namespace kelto::model
