#pragma once
// keltoadr show NAME [--format text|vcard]: the whole contact of each live
// record whose key begins with NAME, as the Records Search finds them, read
// from the database and the contact store without changing either.

#include <istream>
#include <ostream>

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand ShowCommand();

// The command's work. chooser: where the number of one of several matches
// is read from when the user is at a terminal; nullptr shows them all.
int ShowContacts(const launch::Arguments& arguments, std::ostream& out, std::ostream& err, std::istream* chooser);

}  // namespace kelto::keltoadr::batch
