// The contact store's SQLite functions, opened from the library at the
// first use instead of linked: every one found and working together on a
// database, and a library that is missing or is not SQLite refused with a
// Failure that names it.

#include "model/sqlite_functions.hpp"

#include <gtest/gtest.h>

#include <string>

#include "system/failure.hpp"
#include "support/library_refusal.hpp"

namespace kelto::test {
namespace {

TEST(SqliteFunctions, TheLoadedFunctionsRunAStatement) {
  const model::SqliteFunctions& sql = model::Sqlite();
  sqlite3* db = nullptr;
  ASSERT_EQ(sql.open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), SQLITE_OK);
  ASSERT_EQ(sql.exec(db, "CREATE TABLE t (n INTEGER, s TEXT, b BLOB)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_stmt* insert = nullptr;
  ASSERT_EQ(sql.prepare_v3(db, "INSERT INTO t VALUES (?, ?, ?)", -1, 0, &insert, nullptr), SQLITE_OK);
  sql.bind_int64(insert, 1, 1LL << 40);
  sql.bind_text64(insert, 2, "Kraków", 7, SQLITE_TRANSIENT, SQLITE_UTF8);
  sql.bind_blob64(insert, 3, "a\0b", 3, SQLITE_TRANSIENT);
  EXPECT_EQ(sql.step(insert), SQLITE_DONE);
  EXPECT_EQ(sql.changes(db), 1);
  sql.finalize(insert);
  sqlite3_stmt* select = nullptr;
  ASSERT_EQ(sql.prepare_v3(db, "SELECT n, s, b FROM t", -1, 0, &select, nullptr), SQLITE_OK);
  ASSERT_EQ(sql.step(select), SQLITE_ROW);
  EXPECT_EQ(sql.column_int64(select, 0), 1LL << 40);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sql.column_text(select, 1))), "Kraków");
  EXPECT_EQ(std::string(static_cast<const char*>(sql.column_blob(select, 2)),
                        static_cast<std::size_t>(sql.column_bytes(select, 2))),
            std::string("a\0b", 3));
  sql.finalize(select);
  EXPECT_EQ(sql.get_autocommit(db), 1);
  EXPECT_EQ(sql.close_v2(db), SQLITE_OK);
}

TEST(SqliteFunctions, ALibraryMissingOrNotSqliteIsAFailureNamingIt) {
  ExpectLibrariesRefused<sys::Failure>(
      model::LoadSqliteFunctions, {
                                      {"libsqlite3-not-installed.so.0", "cannot load libsqlite3-not-installed.so.0"},
                                      {"libc.so.6", "libc.so.6 has no sqlite3_"},
                                  });
}

}  // namespace
}  // namespace kelto::test
