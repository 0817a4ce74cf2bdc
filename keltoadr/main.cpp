/*
 * Lets a batch command answer the command line first; when it yields a status, even zero, the
 * process exits with it, and otherwise the interactive program runs on the terminal.
 */
#include "keltoadr/database_program.hpp"
#include "launch/program_command_lines.hpp"
#include "launch/terminal_program.hpp"
#include "keltoadr/batch/batch_commands.hpp"

int main(int argc, char** argv) {
  // The batch commands (keltoadr COMMAND ...): keltoadr/batch/batch_commands.cpp.
  if (auto status = kelto::launch::HandleCommandLine(
          kelto::launch::KeltoadrCommandLine(kelto::keltoadr::batch::BatchCommands()), argc, argv))
    return *status;
  return kelto::launch::RunOnTerminal(kelto::keltoadr::kProgramName,
                                      [] { return kelto::keltoadr::RunDatabaseProgram(); });
}
