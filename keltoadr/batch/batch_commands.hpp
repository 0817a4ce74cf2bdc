#pragma once
// keltoadr's batch commands, in the order its help lists them. A new
// command adds its line to BatchCommands.

#include <vector>

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

std::vector<launch::Subcommand> BatchCommands();

}  // namespace kelto::keltoadr::batch
