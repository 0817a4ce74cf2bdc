#pragma once
// A contact to and from the rows of the store's tables
// (model/contact_schema.hpp), on an open connection; the caller holds the
// transaction. Lists keep their order: each row has its position.

#include <optional>

#include "model/contact_store.hpp"
#include "model/sql_connection.hpp"

namespace kelto::model {

// Inserts the slot's rows; the slot has none (the caller removed them).
void InsertContactRows(SqlConnection& db, int slot, const StoredContact& stored);
std::optional<StoredContact> ReadContactRows(SqlConnection& db, int slot);

}  // namespace kelto::model
