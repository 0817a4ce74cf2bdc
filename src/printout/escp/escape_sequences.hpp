#pragma once
// How long an ESC/P command is, so that one the interpreter does not act on
// can be stepped over whole, parameters and graphics data included.

#include <cstddef>
#include <optional>
#include <string_view>

namespace kelto::printout::escp {

// The length of the command at the start of bytes (bytes[0] is ESC),
// counting ESC itself; nothing when the stream ends inside it. A command
// byte that is not in the printer's set counts as ESC and that byte.
std::optional<std::size_t> EscapeSequenceLength(std::string_view bytes);

}  // namespace kelto::printout::escp
