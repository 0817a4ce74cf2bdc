#pragma once
// What the sync with an address book remembers in the contact store
// (model/contact_schema.hpp, version 2): for each contact that has been on
// the server, by its UID, the card's href, its ETag and its text as last
// agreed; and the collection's sync token. The writes take the transaction
// the contact's own change is made in, so that a contact and its sync state
// are committed together or not at all.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/contact_store.hpp"

namespace kelto::model {

struct SyncedCard {
  std::string Uid;
  std::string Href;
  std::string Etag;
  std::string Card;  // the vCard as last synced

  bool operator==(const SyncedCard&) const = default;
};

std::vector<SyncedCard> SyncedCards(ContactStore& store);
// The token saved for the collection at url; nothing for another URL or
// none saved.
std::optional<std::string> SyncToken(ContactStore& store, std::string_view url);

// Each is called inside an open StoreTransaction of store.
void PutSyncedCard(ContactStore& store, const SyncedCard& card);
void ForgetSyncedCard(ContactStore& store, std::string_view uid);
void SaveSyncToken(ContactStore& store, std::string_view url, std::string_view token);
// Every card forgotten: the store is synced with another collection now.
void ForgetSyncState(ContactStore& store);

}  // namespace kelto::model
