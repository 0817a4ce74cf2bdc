#pragma once
// keltoadr import [--format csv|vcard|abook] [--check] FILE...: the people
// of address files added to the database as new records, all of them or,
// after any failure, none (model/record_append.hpp), with a report on
// standard error of every person changed or skipped.

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand ImportCommand();

}  // namespace kelto::keltoadr::batch
