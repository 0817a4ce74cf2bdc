#pragma once
// A contact to and from its row of the store's table
// (model/contact_schema.hpp), on an open connection; the caller holds the
// transaction.

#include <optional>
#include <string_view>

#include "model/contact_store.hpp"
#include "model/sql_connection.hpp"

namespace kelto::model {

// A contact as its row holds it: packed (model/contact_pack.hpp).
struct PackedContact {
  std::string_view Packed;
  const RecordBytes& Record;
  bool Deleted;
};

// The slot's row, replacing the one it had; its search words with it
// (model/contact_words.hpp), gone when it is deleted.
void PutContactRow(SqlConnection& db, int slot, const PackedContact& contact);
// The row of a slot that has none; one that has fails as SQLite's constraint.
void AddContactRow(SqlConnection& db, int slot, const PackedContact& contact);
std::optional<StoredContact> ReadContactRow(SqlConnection& db, int slot);
// The slot's search words removed (its contact is deleted or gone).
void RemoveSearchWords(SqlConnection& db, int slot);
// The search words of every live contact, for a store that had none.
void FillSearchWords(SqlConnection& db);

}  // namespace kelto::model
