#pragma once
// The contact store as a command that needs the whole contact finds it: made
// from the records the first time, and brought up to names.dat when
// names.dat was written behind its back (the record is believed). Called
// with the exclusive lock of names.dat held, which orders every writer of
// the two files.

#include <optional>
#include <string>

#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

struct CommandStore {
  ContactStore Store;
  bool Made = false;    // there was no store: it was made from the records
  int Reprojected = 0;  // slots brought up to records changed behind its back
};

CommandStore OpenStoreForCommand(const NamesFile& names);

// The same for a change through the screens, which never make the store: a
// database without one stays without one. Nothing then.
std::optional<CommandStore> OpenExistingStore(const NamesFile& names);

// What a program tells, once, when contacts were brought up to a names.dat
// written behind the store's back: short enough for the status row.
std::string BroughtUpNotice(int reprojected);

}  // namespace kelto::model
