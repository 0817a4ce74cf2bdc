// keltoadr labels --from a large file: its peak memory stays under twice
// the file's size and 16 MB, from a file or a pipe, while the labels are
// still every person's in turn; the records of a million people and their
// whole stream were once held together, five times the file.

#include <gtest/gtest.h>

#include <chrono>

#include "batch_run.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "keltoadr_child.hpp"
#include "large_files.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;
using model::test::WriteFile;

class LargeLabels : public InDataDir {};

TEST_F(LargeLabels, AreEveryPersonsInTurnInMemoryOfTheFile) {
  const int kRows = 200000;
  struct Case {
    const char* name;
    std::string file;
    bool piped;
    int people;
  };
  const Case cases[] = {
      {"200000 CSV rows", Rows(kRows, Person, kCsvHeader), false, kRows},
      {"the same from a pipe", Rows(kRows, Person, kCsvHeader), true, kRows},
      {"32767 vCards", Rows(model::kMaxRecords, Card), false, model::kMaxRecords},
  };
  // A label is 92 bytes: four fields and two empty lines, each with CR LF.
  std::string expectedCsv;
  for (int i = 0; i < kRows; ++i) {
    expectedCsv += LabelStream(
        {model::MakeRecord("Ann" + std::to_string(i % 97), "Name" + std::to_string(i), "1 Elm St", "Dover", 0)}, 1);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("in.txt", c.file);
    Ended ended =
        RunKeltoadr({.args = {"labels", "--from", c.piped ? "-" : "in.txt", "--lines", "record", "--output", "out.prn"},
                     .input = c.piped ? c.file : "",
                     .bound = std::chrono::seconds(100)});
    EXPECT_EQ(ended.how, "exit 0") << ended.err;
    const std::string out = ReadFile("out.prn");
    EXPECT_EQ(out.size(), static_cast<std::size_t>(c.people) * 92);
    if (c.people == kRows) {
      EXPECT_TRUE(out == expectedCsv) << "the labels differ from each person's in turn";
    }
    if (kMemoryMeasured) {
      EXPECT_LT(ended.maxResidentKb, BoundKb(c.file.size())) << "peak resident memory in kB";
    }
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
