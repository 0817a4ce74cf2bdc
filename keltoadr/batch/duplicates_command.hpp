#pragma once
// keltoadr duplicates [--format text|json]: the groups of live contacts
// that are probably one person (model/duplicate_rules.hpp), each with its
// reasons, read under the shared lock as export reads, nothing written.

#include <ostream>

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand DuplicatesCommand();

int RunDuplicates(const launch::Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace kelto::keltoadr::batch
