// keltoadr import of large files: what it reports, and that its peak memory
// follows the file's size and the people it can keep, not the rows of the
// file: a million rows once took 14 times the file's size in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "batch_run.hpp"
#include "keltoadr_child.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

namespace fs = std::filesystem;
using model::test::WriteFile;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryMeasured = false;  // the sanitizer's shadow and quarantine are no measure
#else
constexpr bool kMemoryMeasured = true;
#endif

// n rows of row(i), with a header when header is not empty.
std::string Rows(int n, const std::function<std::string(int)>& row, const std::string& header = "") {
  std::string text = header;
  for (int i = 0; i < n; ++i) text += row(i);
  return text;
}

std::string Person(int i) {
  return "Ann" + std::to_string(i % 97) + ",Name" + std::to_string(i) + ",1 Elm St,Dover\r\n";
}

std::string Card(int i) {
  return "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Name" + std::to_string(i) + ";Ann;;;\r\nFN:Ann Name" + std::to_string(i) +
         "\r\nADR;TYPE=HOME:;;" + std::to_string(i) +
         " Elm Street;Dover;DE;19901;USA\r\nTEL:+1 555 0100\r\n"
         "EMAIL:ann" +
         std::to_string(i) + "@example.org\r\nEND:VCARD\r\n";
}

class LargeImport : public InDataDir {};

TEST_F(LargeImport, IsReportedAsBeforeInMemoryOfTheFileAndThePeopleKept) {
  const int kMax = model::kMaxRecords;
  const std::string header = "First Name,Last Name,Street,City\r\n";
  struct Case {
    const char* name;
    std::string file;
    int status;
    std::string err;  // the end of standard error
  };
  const Case cases[] = {
      {"a million different people", Rows(1000000, Person, header), 2,
       "keltoadr import: nothing imported: in.txt:" + std::to_string(kMax + 2) +
           ": more than 32767 people to add, "
           "more than names.dat can hold\n"},
      {"one more than names.dat can number, the last without a first name", Rows(kMax, Person) + ",Cher\r\n", 2,
       "in.txt:" + std::to_string(kMax + 1) + ": more than 32767 people to add, more than names.dat can hold\n"},
      {"32767 vCards", Rows(kMax, Card), 0, "imported 32767\n"},
      {"10000 rows without a last name beside 30000 people",
       Rows(40000, [&](int i) { return i % 4 == 3 ? "Ann" + std::to_string(i) + ",\r\n" : Person(i); }), 1,
       "imported 30000, skipped 10000 without a last name\n"},
      {"32767 people and 7233 of them again", Rows(40000, [&](int i) { return Person(i % kMax); }), 1,
       "imported 32767, skipped 7233 already on file\n"},
      {"32767 people without a first name, each added",
       Rows(kMax, [](int i) { return ",Name" + std::to_string(i % 10) + "\r\n"; }), 0, "imported 32767\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* file : {model::kNamesFile, model::kIndexFile}) fs::remove(file);
    WriteFile("in.txt", c.file);
    Ended ended = RunKeltoadr({.args = {"import", "in.txt"}, .input = "", .bound = std::chrono::seconds(60)});
    EXPECT_EQ(ended.how, "exit " + std::to_string(c.status));
    EXPECT_TRUE(ended.err.ends_with(c.err)) << ended.err.substr(ended.err.size() > 400 ? ended.err.size() - 400 : 0);
    EXPECT_EQ(fs::exists(model::kNamesFile), c.status != 2);
    // Twice the file, 16 MB for the program itself, and half a kilobyte for
    // each person an import of 32767 keeps.
    const long bound = static_cast<long>(2 * c.file.size() / 1024) + 16 * 1024 + kMax / 2;
    if (kMemoryMeasured) {
      EXPECT_LT(ended.maxResidentKb, bound) << "peak resident memory in kB";
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
