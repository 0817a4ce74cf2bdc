#include "addrbook/database_program.hpp"
#include "app/program_command_lines.hpp"
#include "console/terminal_backend.hpp"

int main(int argc, char** argv) {
  // The batch commands (keltoadr COMMAND ...) go in this list.
  if (auto status = kelto::app::HandleCommandLine(kelto::app::KeltoadrCommandLine({}), argc, argv)) return *status;
  kelto::TerminalBackend terminal;
  return kelto::addr::RunDatabaseProgram(terminal);
}
