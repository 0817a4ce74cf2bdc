#pragma once
// The people an import keeps written to names.dat, names.ndx and the
// contact store as one change, in an order that a crash at any moment
// leaves both files as they were or both with all of the import:
//
// 1. the exclusive lock of names.dat (taken by the caller, held to the end);
// 2. the store's transaction begun, and each contact put in it for the slot
//    its record will take, with the record's bytes;
// 3. the append's journal, names.jnl, written and flushed;
// 4. the records appended to names.dat and flushed;
// 5. names.dat's new stamp written in the transaction, which is committed;
// 6. names.ndx replaced (the moment the append is made), then the journal
//    removed.
//
// Killed before 5 is done: the journal finds names.ndx not yet the new one
// and cuts names.dat back at the next open, and the store's journal rolls
// the transaction back: both as they were. Killed between 5 and 6: names.dat
// is cut back the same way, and the store, committed with the stamp of the
// longer file, sees names.dat changed at its next use and removes the
// contacts past its end (model/store_agreement.hpp). After 6 both hold the
// import. Committing the store after names.ndx instead would leave, after a
// kill between the two, records whose contacts only their four fields make.
// The contacts go into the transaction before the records are appended so
// that they are let go, to the store's file, before the append makes its
// index.

#include <functional>
#include <vector>

#include "keltoadr/batch/import_plan.hpp"
#include "model/contact_store.hpp"
#include "model/open_database.hpp"

namespace kelto::keltoadr::batch {

// The points of the write, in order; an observer is called at each (the
// tests end the process there).
enum class ImportStep { Begun, ContactsPut, RecordsAppended, StoreCommitted, Done };
using ImportObserver = std::function<void(ImportStep)>;

// The people plan imports from files, appended to db from db.RecordCount()
// + 1 on, and their contacts put in store, which the lock of names.dat
// orders. Throws sys::Failure with everything as it was, or as the next
// use of the two files makes it.
void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, ImportPlan&& plan,
                 std::vector<SourceFile>&& files, const ImportObserver& observe = {});

}  // namespace kelto::keltoadr::batch
