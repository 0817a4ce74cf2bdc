#include "console/terminal_backend.hpp"
#include "label/label_program.hpp"

int main() {
  kelto::TerminalBackend terminal;
  return kelto::label::RunLabelProgram(terminal);
}
