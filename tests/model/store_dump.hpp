#pragma once
// Every row of the contact store as text, read through a connection of its
// own, so a test can tell that a failed change left the file exactly as it
// was without trusting the store's own reading code. The connection may
// write, as any user's does: it rolls back a journal a failed change left.

#include <sqlite3.h>

#include <string>

#include "model/contact_schema.hpp"

namespace kelto::model::test {

inline std::string StoreDump() {
  sqlite3* db = nullptr;
  std::string dump;
  if (sqlite3_open_v2(kContactStoreFile, &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return "no store";
  }
  // Fixed queries: the table names are the schema's, not values.
  const char* const queries[] = {"PRAGMA user_version", "SELECT * FROM contact", "SELECT * FROM contact_words",
                                 "SELECT * FROM names_stamp"};
  for (const char* query : queries) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK) {
      dump += std::string("cannot read: ") + query + "\n";
      continue;
    }
    dump += std::string(query) + "\n";
    while (sqlite3_step(statement) == SQLITE_ROW) {
      for (int column = 0; column < sqlite3_column_count(statement); ++column) {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, column));
        dump += bytes ? std::string(bytes, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : "";
        dump += '|';
      }
      dump += '\n';
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return dump;
}

}  // namespace kelto::model::test
