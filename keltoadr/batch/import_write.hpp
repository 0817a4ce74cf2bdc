#pragma once
// The people an import keeps written to names.dat, names.ndx and the
// contact store as one change, in an order that a crash at any moment
// leaves both files as they were or both with all of the import, the
// people merged into contacts on file (import --merge) included:
//
// 1. the exclusive lock of names.dat (taken by the caller, held to the end);
// 2. the store's transaction begun, and each contact put in it for the slot
//    its record will take, with the record's bytes; each merged contact on
//    file put in it for its slot, with its record's new bytes;
// 3. with merges, import.undo written and flushed: each merged slot's
//    contact as it was, its new record and names.dat's records after
//    (model/import_undo.hpp);
// 4. names.jnl written and flushed: names.dat's length, the names.ndx to
//    come, and the old bytes of each record a merge changes (a blank field
//    filled, model/record_append.hpp);
// 5. those records written over and the new ones appended, flushed;
// 6. names.dat's new stamp written in the transaction, which is committed;
// 7. names.ndx replaced (the moment the change is made), then the journal
//    removed; when names.ndx stays the same (merges that change records
//    but no key, nothing appended) the journal's removal is the moment;
// 8. import.undo removed.
//
// Killed before 6 is done: the journal undoes names.dat at the next open
// (cut back, the old bytes of the changed records put back), and the
// store's journal rolls the transaction back: both as they were. Killed
// between 6 and 7: names.dat is undone the same way, and the store,
// committed with the stamp of the changed file, is put back at its next use:
// import.undo's contacts first, since a merged slot whose record did not
// change is no stale slot, then the contacts past names.dat's end removed
// by the agreement rules (model/store_agreement.hpp). After 7 both hold the
// import, and import.undo, found then, only goes. Merges that change no
// record and nothing appended: the commit is the moment. Committing the
// store after names.ndx instead would leave, after a kill between the two,
// records whose contacts only their four fields make and merged records
// whose contacts are the old ones. The contacts go into the transaction
// before the records are appended so that they are let go, to the store's
// file, before the append makes its index.

#include <functional>
#include <vector>

#include "keltoadr/batch/import_plan.hpp"
#include "model/contact_store.hpp"
#include "model/open_database.hpp"

namespace kelto::keltoadr::batch {

// The points of the write, in order; an observer is called at each (the
// tests end the process there).
enum class ImportStep { Begun, ContactsPut, UndoSaved, RecordsAppended, StoreCommitted, RecordsWritten, Done };
using ImportObserver = std::function<void(ImportStep)>;

// The people plan imports from files, appended to db from db.RecordCount()
// + 1 on, and their contacts put in store, which the lock of names.dat
// orders; the plan's merges into contacts on file written with them. Throws sys::Failure with everything as it was, or
// as the next use of the two files makes it.
void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, ImportPlan&& plan,
                 std::vector<SourceFile>&& files, const ImportObserver& observe = {});

}  // namespace kelto::keltoadr::batch
