#pragma once
// What puts the contact store back after an import whose merges it took
// in was cut off: an import that folds people into contacts on file
// commits its store transaction (the merged contacts with the appended
// ones) before names.ndx is replaced, the moment its records are made, so
// a kill between the two would keep the merged contacts while names.dat's
// journal undoes the records. The store's own agreement rules cannot undo
// them: a merged slot whose record did not change is not stale. So before
// anything is written the import saves, in import.undo, each merged slot's
// contact as it was, its record as the import writes it, and how many
// records names.dat holds after it; and removes the file once all is made.
//
// The next use of the store under the lock, names.dat's journal already
// recovered, settles a file it finds: when names.dat holds the import (its
// records and each merged slot's new bytes) the file only goes; otherwise
// each merged slot's old contact is put back, and the agreement rules then
// remove the contacts of the records cut off. When the import writes no
// record (its merges change contacts only) names.dat cannot tell, and need
// not: the store's commit alone is then the moment, and the file only goes.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

inline constexpr const char* kImportUndoFile = "import.undo";

struct MergedSlot {
  int Slot = 0;
  StoredContact Before;  // the contact the merge replaces
  RecordBytes After{};   // the slot's record as the import writes it

  bool operator==(const MergedSlot&) const = default;
};

// What puts slot back after it is written as after: its contact as the
// store holds it now, or, where the store has none (a store is a file
// anyone can write), the one its record gives.
MergedSlot SlotToPutBack(ContactStore& store, const NamesFile& names, int slot, const RecordBytes& after);

struct ImportUndo {
  int RecordsAfter = 0;  // names.dat's records once the import is made
  std::vector<MergedSlot> Slots;

  bool operator==(const ImportUndo&) const = default;
};

std::string FormatImportUndo(const ImportUndo& undo);
// Nothing for text that is not a whole undo file.
std::optional<ImportUndo> ParseImportUndo(std::string_view text);

// import.undo written whole and flushed, the directory too; removed (none
// is no failure). Failures throw kelto::sys::Failure.
void SaveImportUndo(const ImportUndo& undo);
void RemoveImportUndo();

// Whether names holds the import undo describes.
bool ImportMade(const ImportUndo& undo, const NamesFile& names);

// With the exclusive lock held and names.dat recovered: a cut-off import's
// merged contacts put back in store, import.undo removed. How many
// contacts were put back (0 without the file).
int SettleImportUndo(ContactStore& store, const NamesFile& names);

// After a write that merges failed, its store transaction rolled back:
// when names.dat is as it was (no journal left), the merged contacts put
// back at once where the commit was made. A failure here is left to the
// store's next use, which settles the file the same way.
void SettleAfterFailedWrite(ContactStore& store);

}  // namespace kelto::model
