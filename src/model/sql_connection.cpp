/*
 * Runs SQL on an SQLite connection and turns its error codes into Failures. Prepare compiles a
 * statement once and keeps it in the connection; the SqlQuery it returns borrows that statement to
 * bind, step and read columns, and its destructor resets it for the next use. A query must
 * therefore end before its connection is closed, and two queries for the same cached statement
 * must not be in use at once. A predicate lets SQL call back into a C++ test for as long as its
 * Predicate object lives.
 */
#include "model/sql_connection.hpp"

#include <unistd.h>

#include <cerrno>
#include <utility>

#include "model/contact_schema.hpp"
#include "model/file_io.hpp"
#include "model/shared_database.hpp"
#include "model/sqlite_functions.hpp"
#include "system/failure.hpp"

namespace kelto::model {

namespace {

constexpr const char* kOperation = "ContactStore";

void Check(sqlite3* db, int code) {
  if (code != SQLITE_OK) ThrowSqlFailure(db, code);
}

}  // namespace

void ThrowSqlFailure(sqlite3* db, int code) {
  // The low byte of an extended code is its primary code: SQLITE_BUSY_SNAPSHOT, 517 or 0x205,
  // gives 5, SQLITE_BUSY.
  const int primary = code & 0xFF;
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw DatabaseBusy();
  // Named as the store's file, so that a message says which file failed;
  // a full disk in the words every other file's failure uses.
  if (primary == SQLITE_FULL) throw FileFailure(kContactStoreFile, ENOSPC, FileFailureMessage(ENOSPC), kOperation);
  // errmsg tells of the latest call on db, so no other SQLite call may come between the failure
  // and this line.
  throw FileFailure(kContactStoreFile, 0, db ? Sqlite().errmsg(db) : Sqlite().errstr(code), kOperation);
}

// ----- SqlQuery -----

SqlQuery::~SqlQuery() {
  // A reset keeps the bound values, so they are cleared separately; otherwise the next query would
  // inherit them, or pointers from BindView to text already gone. The code reset returns only
  // repeats a failure Step has thrown.
  Sqlite().reset(statement_);
  Sqlite().clear_bindings(statement_);
}

SqlQuery& SqlQuery::Bind(int parameter, std::int64_t value) {
  Check(db_, Sqlite().bind_int64(statement_, parameter, value));
  return *this;
}

// SQLITE_TRANSIENT makes SQLite copy the text before the call returns, so a temporary may be
// passed.
SqlQuery& SqlQuery::Bind(int parameter, std::string_view text) { return BindText(parameter, text, SQLITE_TRANSIENT); }

SqlQuery& SqlQuery::BindBlob(int parameter, std::string_view bytes) {
  return BindBytes(parameter, bytes, SQLITE_TRANSIENT);
}

// Nothing is copied: the text must stay alive and unchanged until the parameter is bound again or
// the query ends.
SqlQuery& SqlQuery::BindView(int parameter, std::string_view text) { return BindText(parameter, text, SQLITE_STATIC); }

SqlQuery& SqlQuery::BindBlobView(int parameter, std::string_view bytes) {
  return BindBytes(parameter, bytes, SQLITE_STATIC);
}

SqlQuery& SqlQuery::BindText(int parameter, std::string_view text, void (*keep)(void*)) {
  Check(db_, Sqlite().bind_text64(statement_, parameter, text.data(), text.size(), keep, SQLITE_UTF8));
  return *this;
}

SqlQuery& SqlQuery::BindBytes(int parameter, std::string_view bytes, void (*keep)(void*)) {
  Check(db_, Sqlite().bind_blob64(statement_, parameter, bytes.data(), bytes.size(), keep));
  return *this;
}

bool SqlQuery::Step() {
  const int code = Sqlite().step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  ThrowSqlFailure(db_, code);
}

void SqlQuery::Run() {
  while (Step()) {
  }
}

std::int64_t SqlQuery::Int(int column) const { return Sqlite().column_int64(statement_, column); }

std::string SqlQuery::Text(int column) const {
  // column_text comes before column_bytes because it may convert the value, and the size must be
  // that of the converted text. NULL gives an empty string.
  const auto* text = reinterpret_cast<const char*>(Sqlite().column_text(statement_, column));
  return text ? std::string(text, static_cast<std::size_t>(Sqlite().column_bytes(statement_, column))) : std::string();
}

std::string SqlQuery::Blob(int column) const {
  const auto* bytes = static_cast<const char*>(Sqlite().column_blob(statement_, column));
  return bytes ? std::string(bytes, static_cast<std::size_t>(Sqlite().column_bytes(statement_, column)))
               : std::string();
}

// The view points into SQLite's own memory: it ends with the next Step or with the query, so a
// caller that keeps the bytes needs Blob.
std::string_view SqlQuery::BlobView(int column) const {
  const auto* bytes = static_cast<const char*>(Sqlite().column_blob(statement_, column));
  return bytes ? std::string_view(bytes, static_cast<std::size_t>(Sqlite().column_bytes(statement_, column)))
               : std::string_view();
}

// ----- SqlConnection -----

SqlConnection::~SqlConnection() { Close(); }

SqlConnection::SqlConnection(SqlConnection&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), statements_(std::move(other.statements_)) {
  // A moved-from container may still hold entries; left there, Prepare would hand out the other
  // connection's statements after a new Open.
  other.statements_.clear();
}

SqlConnection& SqlConnection::operator=(SqlConnection&& other) noexcept {
  if (this != &other) {
    Close();
    db_ = std::exchange(other.db_, nullptr);
    statements_ = std::move(other.statements_);
    other.statements_.clear();
  }
  return *this;
}

void SqlConnection::Close() noexcept {
  // A connection never opened has nothing to close, and must not load the
  // library to say so.
  if (!db_) return;
  // Statements go first: close_v2 keeps a connection alive in the background while any of its
  // statements is not finalized.
  for (auto& [sql, statement] : statements_) Sqlite().finalize(statement);
  statements_.clear();
  // Rolls back an open transaction.
  Sqlite().close_v2(db_);
  db_ = nullptr;
}

bool SqlConnection::Open(const std::string& path, bool create) {
  Close();
  // Without create a missing file is no store: SQLite would refuse it too,
  // but only with a message to tell apart from a damaged one.
  if (!create && access(path.c_str(), F_OK) != 0 && errno == ENOENT) return false;
  // No mutex of its own: a connection is used by one thread, and a search
  // through every contact makes several calls a row, each of which would
  // take and give back the connection's mutex.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_EXRESCODE | SQLITE_OPEN_NOMUTEX;
  if (create) flags |= SQLITE_OPEN_CREATE;
  const int code = Sqlite().open_v2(path.c_str(), &db_, flags, nullptr);
  if (code != SQLITE_OK) {
    // A failed open usually still leaves a handle, which holds the message and must be closed, so
    // the Failure is built before Close.
    const sys::Failure failure(db_ ? Sqlite().errmsg(db_) : Sqlite().errstr(code), kOperation);
    Close();
    throw failure;
  }
  return true;
}

void SqlConnection::Execute(const char* sql) { Check(db_, Sqlite().exec(db_, sql, nullptr, nullptr, nullptr)); }

SqlQuery SqlConnection::Prepare(const char* sql) {
  // The entry is made with a null statement that prepare_v3 fills in place. When compiling fails
  // it is erased, or the next Prepare would take the null for a finished statement.
  auto [at, added] = statements_.try_emplace(sql, nullptr);
  if (added) {
    const int code = Sqlite().prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &at->second, nullptr);
    if (code != SQLITE_OK) {
      statements_.erase(at);
      ThrowSqlFailure(db_, code);
    }
  }
  return SqlQuery(db_, at->second);
}

bool SqlConnection::InTransaction() const { return Sqlite().get_autocommit(db_) == 0; }

void SqlConnection::Begin(const char* sql) {
  try {
    Execute(sql);
  } catch (const sys::Failure&) {
    // exec may have run part of sql before it failed, leaving a transaction open. An outer
    // transaction would be rolled back too, so Begin must not be called inside one.
    RollBack();
    throw;
  }
}

void SqlConnection::RollBack() noexcept {
  // SQLite rolls back by itself after some errors, such as a full disk; a ROLLBACK would then only
  // fail.
  if (InTransaction()) Sqlite().exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

int SqlConnection::Changes() const { return Sqlite().changes(db_); }

namespace {

using Test = std::function<bool(std::string_view)>;

void CallTest(sqlite3_context* context, int, sqlite3_value** values) {
  const auto& test = *static_cast<const Test*>(Sqlite().user_data(context));
  const auto* bytes = static_cast<const char*>(Sqlite().value_blob(values[0]));
  const auto size = static_cast<std::size_t>(Sqlite().value_bytes(values[0]));
  bool taken = false;
  try {
    taken = test(bytes ? std::string_view(bytes, size) : std::string_view());
  } catch (...) {
    // Nothing may be thrown through SQLite: a row the test cannot take is
    // not taken.
  }
  Sqlite().result_int(context, taken ? 1 : 0);
}

}  // namespace

// SQLite is given the address of test, not a copy, so test must outlive the returned Predicate.
SqlConnection::Predicate SqlConnection::DefinePredicate(const char* name, const Test& test) {
  void* data = const_cast<Test*>(&test);
  Check(db_, Sqlite().create_function_v2(db_, name, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, data, CallTest, nullptr,
                                         nullptr, nullptr));
  return Predicate(db_, name);
}

SqlConnection::Predicate::~Predicate() {
  // Null callbacks remove the function; name, argument count and encoding must match those it was
  // defined with. SQLite refuses this while a statement is running, so queries must be finished
  // first.
  Sqlite().create_function_v2(db_, name_, 1, SQLITE_UTF8 | SQLITE_DIRECTONLY, nullptr, nullptr, nullptr, nullptr,
                              nullptr);
}

}  // namespace kelto::model
