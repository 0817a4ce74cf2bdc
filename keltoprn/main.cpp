/*
 * Lets the command line end the run with its own status; otherwise runs the label program on the
 * terminal.
 */
#include "launch/program_command_lines.hpp"
#include "launch/terminal_program.hpp"
#include "keltoprn/label_program.hpp"

int main(int argc, char** argv) {
  if (auto status = kelto::launch::HandleCommandLine(kelto::launch::KeltoprnCommandLine(), argc, argv)) return *status;
  return kelto::launch::RunOnTerminal(kelto::keltoprn::kProgramName, kelto::keltoprn::RunLabelProgram);
}
