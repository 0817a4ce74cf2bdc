#pragma once
// The people an import keeps written to names.dat, names.ndx and the
// contact store as one change, in an order that a crash at any moment
// leaves both files as they were or both with all of the import:
//
// 1. the exclusive lock of names.dat (taken by the caller, held to the end);
// 2. the append's journal, names.jnl, written and flushed;
// 3. the records appended to names.dat and flushed;
// 4. the store's transaction: each contact put for its slot, with the
//    record bytes it was projected to, and names.dat's new stamp;
// 5. the transaction committed;
// 6. names.ndx replaced (the moment the append is made), then the journal
//    removed.
//
// Killed before 5: the journal finds names.ndx not yet the new one and cuts
// names.dat back at the next open, and the store's journal rolls the
// transaction back: both as they were. Killed between 5 and 6: names.dat is
// cut back the same way, and the store, committed with the stamp of the
// longer file, sees names.dat changed at its next use and removes the
// contacts past its end (model/store_agreement.hpp). After 6 both hold the
// import. Committing the store after names.ndx instead would leave, after a
// kill between the two, records whose contacts only their four fields make.

#include <functional>
#include <string>
#include <vector>

#include "model/contact_store.hpp"
#include "model/open_database.hpp"
#include "model/record_append.hpp"

namespace kelto::keltoadr::batch {

// The points of the write, in order; an observer is called at each (the
// tests end the process there).
enum class ImportStep { Begun, RecordsAppended, ContactsPut, StoreCommitted, Done };
using ImportObserver = std::function<void(ImportStep)>;

// records and contacts (packed) one for one, in slot order from
// db.RecordCount() + 1. Throws sys::Failure with everything as it was, or
// as the next use of the two files will make it.
void WriteImport(model::DatabaseFiles& db, model::ContactStore& store, model::NewRecords records,
                 std::vector<std::string> contacts, const ImportObserver& observe = {});

}  // namespace kelto::keltoadr::batch
