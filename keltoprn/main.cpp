#include "launch/program_command_lines.hpp"
#include "launch/terminal_program.hpp"
#include "keltoprn/label_program.hpp"

int main(int argc, char** argv) {
  if (auto status = kelto::app::HandleCommandLine(kelto::app::KeltoprnCommandLine(), argc, argv)) return *status;
  return kelto::app::RunOnTerminal(kelto::label::kProgramName, kelto::label::RunLabelProgram);
}
