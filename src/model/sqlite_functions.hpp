#pragma once
// The few functions of SQLite the contact store calls, taken from
// libsqlite3.so.0 when the store is first opened rather than linked:
// keltoadr's screens open the store only for a change, and most starts
// make none. A system without the library gets the Failure that says so
// where the store is needed, and works without a store everywhere else.

#include <sqlite3.h>

namespace kelto::model {

inline constexpr const char* kSqliteLibrary = "libsqlite3.so.0";

struct SqliteFunctions {
  decltype(&::sqlite3_open_v2) open_v2;
  decltype(&::sqlite3_close_v2) close_v2;
  decltype(&::sqlite3_errmsg) errmsg;
  decltype(&::sqlite3_errstr) errstr;
  decltype(&::sqlite3_exec) exec;
  decltype(&::sqlite3_prepare_v3) prepare_v3;
  decltype(&::sqlite3_finalize) finalize;
  decltype(&::sqlite3_reset) reset;
  decltype(&::sqlite3_clear_bindings) clear_bindings;
  decltype(&::sqlite3_bind_int64) bind_int64;
  decltype(&::sqlite3_bind_text64) bind_text64;
  decltype(&::sqlite3_bind_blob64) bind_blob64;
  decltype(&::sqlite3_step) step;
  decltype(&::sqlite3_column_int64) column_int64;
  decltype(&::sqlite3_column_text) column_text;
  decltype(&::sqlite3_column_blob) column_blob;
  decltype(&::sqlite3_column_bytes) column_bytes;
  decltype(&::sqlite3_get_autocommit) get_autocommit;
  decltype(&::sqlite3_changes) changes;
  // A function of this program that SQL calls (a search's test of a row).
  decltype(&::sqlite3_create_function_v2) create_function_v2;
  decltype(&::sqlite3_user_data) user_data;
  decltype(&::sqlite3_value_blob) value_blob;
  decltype(&::sqlite3_value_bytes) value_bytes;
  decltype(&::sqlite3_result_int) result_int;
};

// The functions of the library soname; throws kelto::sys::Failure when it
// cannot be loaded or lacks one of them.
SqliteFunctions LoadSqliteFunctions(const char* soname);

// kSqliteLibrary's, loaded at the first call and kept; a failed load is
// tried again at the next.
const SqliteFunctions& Sqlite();

}  // namespace kelto::model
