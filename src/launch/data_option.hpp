#pragma once
// keltoadr's --data DIR: the directory of names.dat and names.ndx for this
// run and for every program it starts, which is why it goes into the
// environment as KELTO_DATA rather than into a variable of this process.

#include <optional>
#include <string>

namespace kelto::launch {

// Sets KELTO_DATA to dir made absolute, so that it names the same place
// from wherever a started program runs. What is wrong with dir, if
// anything: it must be an existing directory.
std::optional<std::string> UseDataDirectory(const std::string& dir);

}  // namespace kelto::launch
