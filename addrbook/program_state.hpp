#pragma once
// The database program's state for its whole run: names.dat and the index
// (with RecordCount, their size). What one operation works on, the record
// the search chose or the fields being typed, it passes on itself.

#include <cstdint>

#include "model/open_database.hpp"

namespace kelto::addr {

struct Database {
  DatabaseFiles Files;

  std::int16_t RecordCount() const { return Files.RecordCount(); }
};

// How an operation started from the menu ended. Esc in the search or the
// field editor abandons it; the menu is drawn afresh either way.
enum class Outcome { Done, Abandoned };

}  // namespace kelto::addr
