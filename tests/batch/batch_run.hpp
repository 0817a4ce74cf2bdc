#pragma once
// keltoadr's batch commands run in the test process, in a fresh working
// directory that is the data directory.

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "launch/program_command_lines.hpp"
#include "keltoadr/batch/batch_commands.hpp"
#include "model/record_append.hpp"
#include "model/work_dir.hpp"

namespace kelto::keltoadr::batch::test {

struct BatchRun {
  int status;
  std::string out, err;
};

inline BatchRun Keltoadr(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  auto status = launch::HandleCommandLine(launch::KeltoadrCommandLine(BatchCommands()), args, out, err);
  return {status.value_or(-1), out.str(), err.str()};
}

class InDataDir : public model::test::InWorkDir {
 protected:
  InDataDir() { unsetenv("KELTO_DATA"); }
};

}  // namespace kelto::keltoadr::batch::test
