#pragma once
// The --format option both import and export take.

#include <optional>
#include <string>

#include "launch/command_line.hpp"
#include "interchange/formats.hpp"

namespace kelto::keltoadr::batch {

inline constexpr launch::OptionSyntax kFormatOption{"format", 0, "FORMAT", ""};

// The value of --format, when given; a value that names no format is a
// problem: problem is set, and the result is empty.
std::optional<interchange::Format> FormatOption(const launch::Arguments& arguments, std::string& problem);

}  // namespace kelto::keltoadr::batch
