#pragma once
// The database read without writing anything, for the batch commands that
// only read it (export, labels), so that they may run while keltoadr has
// the files open: names.dat is opened for reading (a missing one is an
// empty database and is not created), the index is loaded from names.ndx
// when it can be trusted and otherwise built from the records in memory,
// as a rebuild would, without saving it. An append or a record's write
// cut off by a kill is seen as not made, as the next keltoadr start will
// undo it.

#include <functional>
#include <vector>

#include "model/open_database.hpp"

namespace kelto::model {

// Loaded: names.ndx was taken; Rebuilt: the index was built in memory.
// Throws Failure when names.dat is there but cannot be read.
Opened OpenDatabaseReadOnly(DatabaseFiles& db);

// The live records in index order, deleted ones left out.
std::vector<AddressRecord> LiveRecords(const DatabaseFiles& db);
// The same as their bytes, for a reader that needs no AddressRecord.
void VisitLiveRecords(const DatabaseFiles& db, const std::function<void(const RecordBytes&)>& visit);

}  // namespace kelto::model
