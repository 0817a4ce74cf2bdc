// keltoadr import of large files: what it reports, and that its peak memory
// stays under twice the file's size and 16 MB, whatever the rows of the
// file (a million rows once took 14 times the file's size) and whether it
// comes from a file or a pipe.

#include <gtest/gtest.h>

#include <filesystem>

#include "batch_run.hpp"
#include "keltoadr_child.hpp"
#include "large_files.hpp"
#include "model/contact_schema.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::test::WriteFile;

class LargeImport : public InDataDir {};

TEST_F(LargeImport, IsReportedAsBeforeInMemoryOfTheFileAndThePeopleKept) {
  const int kMax = model::kMaxRecords;
  // Beyond twice the file and 16 MB, for tens of thousands of people from a
  // file of a megabyte: what each contact costs the store on its way in,
  // 64 bytes a person (0.6 MB over the plain bound was measured).
  const long kContactsKb = kMax / 16;
  struct Case {
    const char* name;
    std::string file;
    int status;
    std::string err;  // the end of standard error
    long contactsKb = 0;
  };
  const Case cases[] = {
      {"a million different people", Rows(1000000, Person, kCsvHeader), 2,
       "keltoadr import: nothing imported: in.txt:" + std::to_string(kMax + 2) +
           ": more than 32767 people to add, "
           "more than names.dat can hold\n"},
      {"one more than names.dat can number, the last without a first name",
       Rows(kMax, Person, kCsvHeader) + ",Cher\r\n", 2,
       "in.txt:" + std::to_string(kMax + 2) + ": more than 32767 people to add, more than names.dat can hold\n"},
      {"32767 vCards", Rows(kMax, Card), 0,
       "32767 people kept; 32767 phones only in the store; 32767 e-mail addresses only in the store; 32767 "
       "countries only in the store\n"},
      {"10000 rows without a name beside 30000 people",
       Rows(
           40000, [&](int i) { return i % 4 == 3 ? ",," + std::to_string(i) + " Elm St,Dover\r\n" : Person(i); },
           kCsvHeader),
       1, "30000 people kept; 10000 skipped without a name\n", kContactsKb},
      {"32767 people and 7233 of them again",
       Rows(
           40000, [&](int i) { return Person(i % kMax); }, kCsvHeader),
       1, "32767 people kept; 7233 skipped already on file at the same address\n", kContactsKb},
      {"32767 people of 10 names without a first name, each at an address of its own",
       Rows(
           kMax, [](int i) { return ",Name" + std::to_string(i % 10) + "," + std::to_string(i) + " Elm St,\r\n"; },
           kCsvHeader),
       0, "32767 people kept\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {model::kNamesFile, model::kIndexFile, model::kContactStoreFile}) fs::remove(file);
    WriteFile("in.txt", c.file);
    Ended ended = RunKeltoadr({.args = {"import", "in.txt"}, .input = "", .bound = std::chrono::seconds(60)});
    EXPECT_EQ(ended.how, "exit " + std::to_string(c.status));
    EXPECT_TRUE(ended.err.ends_with(c.err)) << ended.err.substr(ended.err.size() > 400 ? ended.err.size() - 400 : 0);
    EXPECT_EQ(fs::exists(model::kNamesFile), c.status != 2);
    if (kMemoryMeasured) {
      EXPECT_LT(ended.maxResidentKb, BoundKb(c.file.size()) + c.contactsKb) << "peak resident memory in kB";
    }
  }
}

// Bytes from a pipe are held once, as a file's are: a string grown as
// they came held them twice over at its last growth.
TEST_F(LargeImport, FromAPipeTakesTheMemoryOfTheSameFile) {
  // 44 MB, past the 32 MiB at which a doubling string would have grown.
  const std::string file = Rows(
      1000000,
      [](int i) {
        return "Ann" + std::to_string(i % 97) + ",Name" + std::to_string(i) + ",1 Elm Street,Dover DE 19901\r\n";
      },
      kCsvHeader);
  WriteFile("in.txt", file);
  const std::string tooMany = ": more than 32767 people to add, more than names.dat can hold\n";
  const auto bound = std::chrono::seconds(60);
  Ended fromFile = RunKeltoadr({.args = {"import", "in.txt"}, .input = "", .bound = bound});
  Ended fromPipe = RunKeltoadr({.args = {"import", "-"}, .input = file, .bound = bound});
  EXPECT_EQ(fromFile.how, "exit 2");
  EXPECT_EQ(fromPipe.how, "exit 2");
  EXPECT_TRUE(fromFile.err.ends_with("in.txt:32769" + tooMany)) << fromFile.err;
  EXPECT_TRUE(fromPipe.err.ends_with("-:32769" + tooMany)) << fromPipe.err;
  if (kMemoryMeasured) {
    EXPECT_LT(fromPipe.maxResidentKb, BoundKb(file.size())) << "peak resident memory in kB";
    // A piece of the pipe's bytes and the noise of one run to another.
    EXPECT_LT(fromPipe.maxResidentKb, fromFile.maxResidentKb + 4 * 1024) << "peak resident memory in kB";
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
