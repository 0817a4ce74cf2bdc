/*
 * Looks up SQLite's entry points by name in a library loaded at run time and fills one table of
 * typed function pointers, which Sqlite keeps for later calls.
 */
#include "model/sqlite_functions.hpp"

#include "system/shared_library.hpp"

namespace kelto::model {

// Each member takes the library's function of its own name, so the type
// and the symbol cannot drift apart.
#define KELTO_SQLITE_FUNCTION(name) library.Function<decltype(&::sqlite3_##name)>("sqlite3_" #name)

SqliteFunctions LoadSqliteFunctions(const char* soname) {
  const sys::SharedLibrary library(soname);
  // The values fill the struct by position, so this order must match its members: finalize, reset,
  // clear_bindings and step share one type, and swapping them would still compile.
  return {
      KELTO_SQLITE_FUNCTION(open_v2),        KELTO_SQLITE_FUNCTION(close_v2),
      KELTO_SQLITE_FUNCTION(errmsg),         KELTO_SQLITE_FUNCTION(errstr),
      KELTO_SQLITE_FUNCTION(exec),           KELTO_SQLITE_FUNCTION(prepare_v3),
      KELTO_SQLITE_FUNCTION(finalize),       KELTO_SQLITE_FUNCTION(reset),
      KELTO_SQLITE_FUNCTION(clear_bindings), KELTO_SQLITE_FUNCTION(bind_int64),
      KELTO_SQLITE_FUNCTION(bind_text64),    KELTO_SQLITE_FUNCTION(bind_blob64),
      KELTO_SQLITE_FUNCTION(step),           KELTO_SQLITE_FUNCTION(column_int64),
      KELTO_SQLITE_FUNCTION(column_text),    KELTO_SQLITE_FUNCTION(column_blob),
      KELTO_SQLITE_FUNCTION(column_bytes),   KELTO_SQLITE_FUNCTION(get_autocommit),
      KELTO_SQLITE_FUNCTION(changes),        KELTO_SQLITE_FUNCTION(create_function_v2),
      KELTO_SQLITE_FUNCTION(user_data),      KELTO_SQLITE_FUNCTION(value_blob),
      KELTO_SQLITE_FUNCTION(value_bytes),    KELTO_SQLITE_FUNCTION(result_int),
  };
}

#undef KELTO_SQLITE_FUNCTION

const SqliteFunctions& Sqlite() {
  // A static whose initialiser throws stays uninitialised, so a failed load runs again at the next
  // call; threads that arrive together wait for one load.
  static const SqliteFunctions functions = LoadSqliteFunctions(kSqliteLibrary);
  return functions;
}

}  // namespace kelto::model
