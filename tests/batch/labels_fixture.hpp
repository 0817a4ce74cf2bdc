#pragma once
// keltoadr labels run in-process in a fresh working directory, as the
// program's command line runs it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "launch/program_command_lines.hpp"
#include "keltoadr/batch/batch_commands.hpp"
#include "model/names_file.hpp"
#include "model/work_dir.hpp"

namespace kelto::keltoadr::batch::test {

struct Ran {
  int status;
  std::string err;
};

inline Ran RunLabels(const std::vector<std::string>& args) {
  std::vector<std::string> line = {"labels"};
  line.insert(line.end(), args.begin(), args.end());
  std::ostringstream out, err;
  auto status = launch::HandleCommandLine(launch::KeltoadrCommandLine(BatchCommands()), line, out, err);
  return {status.value_or(-1), err.str()};
}

// The data directory is the working directory, and the printer one the
// test names.
class LabelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::unsetenv("KELTO_DATA");
    ::unsetenv("KELTO_PRINTER");
  }
  void TearDown() override { ::unsetenv("KELTO_PRINTER"); }

  static void UsePrinter(const std::string& setting) { ::setenv("KELTO_PRINTER", setting.c_str(), 1); }
  static void WriteNames(const std::vector<model::AddressRecord>& records) {
    model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  }

  model::test::WorkDir dir;
};

}  // namespace kelto::keltoadr::batch::test
