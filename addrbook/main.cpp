#include "addrbook/database_program.hpp"
#include "app/program_command_lines.hpp"
#include "app/terminal_program.hpp"

int main(int argc, char** argv) {
  // The batch commands (keltoadr COMMAND ...) go in this list.
  if (auto status = kelto::app::HandleCommandLine(kelto::app::KeltoadrCommandLine({}), argc, argv)) return *status;
  return kelto::app::RunOnTerminal(kelto::addr::kProgramName, kelto::addr::RunDatabaseProgram);
}
