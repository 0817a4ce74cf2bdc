/*
 * Reads and writes two tables of the store: sync_card for the cards and sync_collection for the
 * token and its URL. The writes here begin and commit nothing, so the caller's StoreTransaction
 * decides when they take effect.
 */
#include "model/sync_state.hpp"

namespace kelto::model {

std::vector<SyncedCard> SyncedCards(ContactStore& store) {
  SqlQuery query = store.Connection().Prepare("SELECT uid, href, etag, card FROM sync_card ORDER BY uid");
  std::vector<SyncedCard> cards;
  while (query.Step()) cards.push_back({query.Text(0), query.Text(1), query.Text(2), query.Text(3)});
  return cards;
}

std::optional<std::string> SyncToken(ContactStore& store, std::string_view url) {
  SqlQuery query = store.Connection().Prepare("SELECT token FROM sync_collection WHERE url = ?1");
  query.Bind(1, url);
  if (!query.Step()) return std::nullopt;
  return query.Text(0);
}

void PutSyncedCard(ContactStore& store, const SyncedCard& card) {
  // A card that moved (the same UID at another href) replaces its old row.
  store.Connection()
      .Prepare("DELETE FROM sync_card WHERE href = ?1 AND uid <> ?2")
      .Bind(1, card.Href)
      .Bind(2, card.Uid)
      .Run();
  // The DELETE above clears another UID's row at this href: with A stored at h1, putting B at h1
  // removes A's row, while putting A there again leaves its row to OR REPLACE.
  store.Connection()
      .Prepare("INSERT OR REPLACE INTO sync_card (uid, href, etag, card) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, card.Uid)
      .Bind(2, card.Href)
      .Bind(3, card.Etag)
      .Bind(4, card.Card)
      .Run();
}

void ForgetSyncedCard(ContactStore& store, std::string_view uid) {
  store.Connection().Prepare("DELETE FROM sync_card WHERE uid = ?1").Bind(1, uid).Run();
}

// The column named only gets 1 whatever the URL, so rows of different collections clash there if
// it is unique, and OR REPLACE then drops the old one.
void SaveSyncToken(ContactStore& store, std::string_view url, std::string_view token) {
  store.Connection()
      .Prepare("INSERT OR REPLACE INTO sync_collection (only, url, token) VALUES (1, ?1, ?2)")
      .Bind(1, url)
      .Bind(2, token)
      .Run();
}

void ForgetSyncState(ContactStore& store) {
  // Execute runs both statements from one text; a prepared statement would hold just the first.
  store.Connection().Execute("DELETE FROM sync_card; DELETE FROM sync_collection;");
}

}  // namespace kelto::model
