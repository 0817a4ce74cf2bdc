/*
 * Lends a caller the address file and contact store under the database lock, and lists the store's
 * contacts that are not marked deleted.
 */
#include "keltoadr/batch/locked_store.hpp"

#include <string>

#include "model/command_store.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {

void UnderLock(std::string_view who, const std::function<void(model::DatabaseFiles&, model::ContactStore&)>& work) {
  model::DatabaseFiles files;
  const bool had = model::WithDatabase(files, [&](model::HeldDatabase& held) {
    model::CommandStore opened = model::OpenStoreForCommand(files.Names);
    held.Changing();
    // The change is announced before work runs and published after it; when work throws, Publish
    // is not reached.
    work(files, opened.Store);
    held.Publish();
  });
  if (!had) throw sys::Failure("the address file is in use: try again later", std::string(who));
}

std::vector<std::pair<int, model::Contact>> LiveContactsOf(model::ContactStore& store) {
  std::vector<int> slots;
  for (const auto& [slot, record] : store.Records()) slots.push_back(slot);
  std::vector<std::optional<model::StoredContact>> stored = store.GetMany(slots);
  std::vector<std::pair<int, model::Contact>> live;
  // stored[i] answers slots[i]; slots without a contact or with a deleted one are left out.
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (stored[i] && !stored[i]->Deleted) live.emplace_back(slots[i], std::move(stored[i]->Person));
  return live;
}

}  // namespace kelto::keltoadr::batch
