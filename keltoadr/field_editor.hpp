#pragma once
// The field line editor of the record screens: the four fields of an address
// typed and corrected in place on the record form, one field per screen row.
//
// Invariants:
// - No edit changes the length of a field: each keeps the width W it had when
//   the cursor entered it, space-padded. The caller hands the fields in at
//   their full widths (10, 15, 25, 30; never empty) and copies them back
//   afterwards.
// - The editing position is the cursor's column, read back with CursorColumn;
//   the cursor never leaves columns column .. column + W - 1 of its row.
// - The editor sets no colours: text shows in the colours current at the call.

#include <array>
#include <string>

namespace kelto::keltoadr {

// FirstName, LastName, Street, CityStateZip, each at its full width.
using FieldBuffer = std::array<std::string, 4>;

enum class EditResult {
  Done,       // left the last field forwards (Enter or a full field on it)
  Abandoned,  // Esc: the caller stores nothing and goes back to the menu
};

enum class EditMode { Overwrite, Insert };

// How the editor ended: the row it stood on (after Done the row below the
// last field, start row + 4) and the mode Ins left it in.
struct EditEnd {
  EditResult Result;
  int Row;
  EditMode Mode;
};

// Edits fields in place. row is the row of the first field; the editor
// follows it from field to field. column is the first column of every
// field. Ins toggles the mode. Insert mode at the call starts a new record:
// all four fields become spaces first.
//
// On entering a field nothing of its text is dropped: a text that begins with
// a space (" 12 Main St") is kept and edited as it stands.
//
// End moves to the end of the current word: the first space at or after the
// cursor (so on a space it stays put), or the last column when no space
// follows.
//
// On return the cursor is visible, shaped for the final mode: scan lines 7-7
// for insert, 0-7 for overwrite.
EditEnd EditFields(FieldBuffer& fields, int row, int column, EditMode mode);

// The key summary on row 25 in 15 on 4, exactly 80 characters, written
// without scrolling. Colours are left at 15 on 4.
void ShowEditKeysLine();

}  // namespace kelto::keltoadr
