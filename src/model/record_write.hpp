#pragma once
// A record of names.dat written in place (an edit, a delete, an add into a
// deleted slot) as one change: after a failure, a power cut or a kill at
// any moment the slot holds either its old record or the new one whole,
// never half of each (a record can straddle a sector of the disk).
//
// How: names.jnl is written and flushed first, holding the slot and its
// old bytes. Then the record is written and flushed, and the journal goes:
// its removal is the moment the change is made. A step that fails puts the
// old bytes back at once. A journal found later means the change was cut
// off, and the old bytes are written back. The journal's first line tells
// it from an append's (model/record_append.hpp), which shares the file: one
// name for the open to look for, and at most one change in flight under the
// lock anyway.

#include <optional>

#include "model/address_record.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

// Writes record as record n of names (1 to RecordCount; RecordCount + 1
// appends, which NamesFile::Write cuts back itself when it fails) and
// returns once it is on disk. On a Failure the slot holds its old bytes;
// when even putting them back failed, the Failure's message says that the
// next start finishes the recovery (the next write tries it first, too).
void WriteRecord(NamesFile& names, int n, const AddressRecord& record);

// What the journal of a record write that was cut off holds.
struct CutRecordWrite {
  int Slot = 0;
  RecordBytes Old{};
};
// For a reader that writes nothing: the record that a write cut off will
// get back at the next open; nothing without its journal.
std::optional<CutRecordWrite> RecordBeforeCutWrite();

// Undoes a record write that was cut off: its old bytes put back, its
// journal removed. False, with nothing done, without its journal (an
// append's is left to RecoverAppend). OpenDatabase runs it before it opens
// names.dat.
bool RecoverRecordWrite();

}  // namespace kelto::model
