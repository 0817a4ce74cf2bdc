/*
 * Keeps the vdir_card table through prepared statements on the store's connection, with rows found
 * by folder and UID. Loading gathers a folder's rows into a map, while the two writes change the
 * table at once and leave the transaction to their caller.
 */
#include "model/vdir_state.hpp"

namespace kelto::model {

std::map<std::string, VdirCard> VdirCards(ContactStore& store, std::string_view dir) {
  SqlQuery query = store.Connection().Prepare("SELECT uid, name, card FROM vdir_card WHERE dir = ?1");
  query.Bind(1, dir);
  // Should a UID come up twice, the later row replaces the earlier one.
  std::map<std::string, VdirCard> cards;
  while (query.Step()) cards[query.Text(0)] = {query.Text(1), query.Text(2)};
  return cards;
}

void PutVdirCard(ContactStore& store, std::string_view dir, std::string_view uid, const VdirCard& card) {
  store.Connection()
      .Prepare("INSERT OR REPLACE INTO vdir_card (dir, uid, name, card) VALUES (?1, ?2, ?3, ?4)")
      .Bind(1, dir)
      .Bind(2, uid)
      .Bind(3, card.Name)
      .Bind(4, card.Card)
      .Run();
}

void ForgetVdirCard(ContactStore& store, std::string_view dir, std::string_view uid) {
  store.Connection().Prepare("DELETE FROM vdir_card WHERE dir = ?1 AND uid = ?2").Bind(1, dir).Bind(2, uid).Run();
}

}  // namespace kelto::model
