#pragma once
// The database program's state for its whole run: names.dat and the index
// (with RecordCount, their size), the record in memory, the field texts the
// record screens edit, the search list and the slot chosen in it.

#include <cstdint>
#include <string>

#include "model/address_record.hpp"
#include "model/open_database.hpp"
#include "addrbook/field_editor.hpp"
#include "model/index.hpp"

namespace kelto::addr {

struct Database {
  DatabaseFiles Files;
  AddressRecord CurrentRecord;
  addr::FieldBuffer FieldBuffer;
  // The entries listed on the search screen; slots count from 1.
  addr::Index MatchList;
  std::int16_t SelectedSlot = 0;

  std::int16_t RecordCount() const { return Files.RecordCount(); }
  // The search list's chosen entry (valid after a search ended with Enter).
  const IndexEntry& Selected() const { return MatchList.at(static_cast<std::size_t>(SelectedSlot - 1)); }
};

// How an operation started from the menu ended. Esc in the search or the
// field editor abandons it; the menu is drawn afresh either way.
enum class Outcome { Done, Abandoned };

}  // namespace kelto::addr
