#pragma once
// The Records Search that Find, Edit, Delete and Print a label run first:
// the user types the beginning of a last name, the matching index entries
// are listed fifteen to a screen in the black list area, and one of them is
// chosen with the arrows and Enter.
//
// Matching (model/name_match.hpp): the first L characters of a key,
// case-folded, equal the typed name case-folded, where L is the length of
// the name exactly as typed
// (blanks count, so "SMITH " does not find "SMITH, JOHN"). An empty name
// matches every entry, a name over 30 characters none, and an entry of a
// deleted record (its key begins with DeletedMark) is never listed.
//
// Paging follows the index, not the matches: N goes on after the last entry
// the current screen examined, and P starts 15 index positions before the
// position the current screen's scan began at (at 1 at the least, with the
// "Beginning of file" notice).
//
// Two cases where paging and the prompt could strand the user:
// - A screen never lists nothing, since an empty list offers nothing to
//   choose and no line to highlight. N on a screen whose scan stopped on the
//   last live match (not at the end of the index) acts as at the end of the
//   index: "End of database file" with a beep, and the screen stays, with
//   its first line highlighted. P cannot list nothing, since it starts
//   before the entries the current screen shows.
// - Esc at the "Last Name: " prompt leaves the search as Esc in the list
//   does; without it a database whose records are all deleted, where every
//   name is "not on file", would keep the user at the prompt for good. The
//   prompt is otherwise the line entry of the console: echo, Backspace,
//   Enter, at most 255 characters (one more beeps), other control keys
//   ignored.

#include <optional>

#include "keltoadr/program_state.hpp"
#include "model/address_record.hpp"
#include "model/index.hpp"

namespace kelto::keltoadr {

// The entry chosen in the list, as listed (IndexPos is its position in the
// index, from 1), and the record its RecordNo names, read from names.dat.
struct ChosenRecord {
  model::IndexEntry Entry;
  model::AddressRecord Record;
};

// The chosen record; nothing after Esc, when nothing the caller does next
// should run. An index without entries has no list line 1 to look at: a
// Failure ("Subscript out of range") once the name is entered and the list
// area drawn.
std::optional<ChosenRecord> SearchRecords(Database& db);

}  // namespace kelto::keltoadr
