#pragma once
// The command lines of keltoprn and keltoadr: their help texts, options and
// what the options do before the full-screen program starts.

#include "launch/command_line.hpp"

namespace kelto::launch {

const Program& KeltoprnCommandLine();
// keltoadr with its batch commands.
Program KeltoadrCommandLine(std::vector<Subcommand> commands);

}  // namespace kelto::launch
