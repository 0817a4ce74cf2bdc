/*
 * Hands the arguments, without the program's name, and the standard streams to RunRenderCommand.
 */
#include <iostream>
#include <string>
#include <vector>

#include "kelto-render/render_command.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return kelto::kelto_render::RunRenderCommand(args, std::cin, std::cout, std::cerr);
}
