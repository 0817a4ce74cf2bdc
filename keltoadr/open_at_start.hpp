#pragma once
// The database opened as keltoadr starts, with the notice the user sees
// while a names.ndx that cannot be used is rebuilt.

#include <string>

#include "model/open_database.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr {

// ClearScreen in the colours then current, then "INDEXING DATABASE FILE"
// centred on row 12 in 15 on 0, shown on the terminal at once: nothing waits
// for a key until the menu.
void ShowIndexingNotice();

// OpenShared (OpenOrRebuild under the lock), with ShowIndexingNotice
// before a rebuild; a rebuilt index that could not be saved is told once
// on the status row (the program goes on with it in memory). Its failures (a names.dat that
// cannot be opened or read) reach the caller, whose failure report ends
// the program.
model::Opened OpenAtStart(model::DatabaseFiles& files);

// The status-row notice of an index that could not be saved:
// "names.ndx could not be saved: " and the failure's message.
std::string IndexUnsavedText(const sys::Failure& failure);
// The notice of IndexUnsavedText when the last change's save of names.ndx
// failed (the files' Unsaved), which is then told; nothing otherwise.
void TellUnsavedIndex(model::DatabaseFiles& files);

}  // namespace kelto::keltoadr
