/*
 * Checks the printer layout, takes the terminal, binds the console to it and runs the program,
 * whose result becomes the exit status.
 */
#include "launch/terminal_program.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "launch/printer_port_sink.hpp"
#include "console/console.hpp"
#include "terminal/terminal_backend.hpp"
#include "terminal/terminal_processes.hpp"
#include "printer/render_destination.hpp"

namespace kelto::launch {

int RunOnTerminal(const char* programName, const std::function<int()>& program) {
  if (auto problem = printer::RenderLayoutProblem(printer::ChoosePrinter(std::getenv("KELTO_PRINTER")))) {
    std::fprintf(stderr, "%s: %s\n", programName, problem->c_str());
    return 2;
  }
  // Optional so that only the construction sits in the try: a NoTerminal thrown later by the
  // program is not caught here.
  std::optional<terminal::TerminalBackend> terminal;
  try {
    terminal.emplace();
  } catch (const terminal::NoTerminal& e) {
    std::fprintf(stderr, "%s needs a terminal: %s\n", programName, e.what());
    return 1;
  }
  terminal::TerminalProcesses processes(*terminal);
  PrinterPortSink printer;
  // Declared last, so it is destroyed first, while what it binds still exists.
  console::ConsoleBinding console({*terminal, printer, processes}, programName);
  return program();
}

}  // namespace kelto::launch
