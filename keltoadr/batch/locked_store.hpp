#pragma once
// Work on the address file and the contact store under the exclusive lock,
// for the commands that change contacts in steps (sync, the vdir's export
// and import) rather than in one import.

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/contact_store.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {

// work on fresh files with the store opened for the command (made from the
// records when there is none), every keltoadr told of the change. Throws
// sys::Failure, naming who, when the lock was not had in time.
void UnderLock(std::string_view who, const std::function<void(model::DatabaseFiles&, model::ContactStore&)>& work);

// The live contacts of store with their slots, by slot.
std::vector<std::pair<int, model::Contact>> LiveContactsOf(model::ContactStore& store);

}  // namespace kelto::keltoadr::batch
