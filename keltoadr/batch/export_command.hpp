#pragma once
// keltoadr export [--format FORMAT] [--output FILE]: every live record in
// index order as an address file, its four fields or its whole contact,
// read from a database and a contact store that are left as they are.

#include <vector>

#include "launch/command_line.hpp"
#include "interchange/person.hpp"
#include "model/address_record.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand ExportCommand();

// A record as a person: code page 437 fields without their trailing blanks.
interchange::Person PersonOf(const model::RecordBytes& record);

}  // namespace kelto::keltoadr::batch
