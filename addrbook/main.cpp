#include "addrbook/database_program.hpp"
#include "console/terminal_backend.hpp"

int main() {
  kelto::TerminalBackend terminal;
  return kelto::addr::RunDatabaseProgram(terminal);
}
