#pragma once
// keltoadr's batch commands, in the order its help lists them.

#include <vector>

#include "app/command_line.hpp"

namespace kelto::cmd {

std::vector<app::Subcommand> BatchCommands();

}  // namespace kelto::cmd
