#pragma once
// keltoadr's batch commands, in the order its help lists them. A new
// command adds its line to BatchCommands.

#include <vector>

#include "launch/command_line.hpp"

namespace kelto::commands {

std::vector<app::Subcommand> BatchCommands();

}  // namespace kelto::commands
