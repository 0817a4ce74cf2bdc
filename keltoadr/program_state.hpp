#pragma once
// The database program's state for its whole run: names.dat and the index
// (with RecordCount, their size). What one operation works on, the record
// the search chose or the fields being typed, it passes on itself.

#include <cstdint>

#include "model/open_database.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr {

struct Database {
  model::DatabaseFiles Files;

  std::int16_t RecordCount() const { return Files.RecordCount(); }
};

// A position outside Index was used, as by a search in a database without
// records: the operation ends and the menu comes back with no message, for
// nothing the user asked for has failed.
struct OutsideIndex : sys::Failure {
  explicit OutsideIndex(std::string operation) : Failure("Subscript out of range", std::move(operation)) {}
};

// How an operation started from the menu ended. Esc in the search or the
// field editor abandons it; the menu is drawn afresh either way.
enum class Outcome { Done, Abandoned };

}  // namespace kelto::keltoadr
