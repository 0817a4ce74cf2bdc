/*
 * Handles the command line first; the terminal backend is created only when that gives no exit
 * status.
 */
#include "app/program_command_lines.hpp"
#include "console/terminal_backend.hpp"
#include "label/label_program.hpp"

int main(int argc, char** argv) {
  if (auto status = kelto::app::HandleCommandLine(kelto::app::KeltoprnCommandLine(), argc, argv)) return *status;
  kelto::TerminalBackend terminal;
  return kelto::label::RunLabelProgram(terminal);
}
