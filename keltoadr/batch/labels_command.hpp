#pragma once
// keltoadr labels: an address label for each of many people at once, on
// the printer or into a file.

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand LabelsCommand();

}  // namespace kelto::keltoadr::batch
