#include "app/terminal_program.hpp"
#include "label/label_program.hpp"

int main() { return kelto::app::RunOnTerminal(kelto::label::kProgramName, kelto::label::RunLabelProgram); }
