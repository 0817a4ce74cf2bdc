#pragma once
// keltoadr labels: an address label for each of many people at once, on
// the printer or into a file.

#include "launch/command_line.hpp"

namespace kelto::commands {

app::Subcommand LabelsCommand();

}  // namespace kelto::commands
