#include "addrbook/database_program.hpp"
#include "app/terminal_program.hpp"

int main() { return kelto::app::RunOnTerminal(kelto::addr::kProgramName, kelto::addr::RunDatabaseProgram); }
