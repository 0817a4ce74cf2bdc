#pragma once
// An SQLite connection as the contact store uses it: every error becomes a
// kelto::sys::Failure (a lock not had within the busy timeout the same
// DatabaseBusy the lock of names.dat gives), each statement is prepared once
// per connection and kept, and every value reaches SQL as a bound
// parameter, never as text pasted into a statement.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace kelto::model {

// One use of a prepared statement: bind, step, read columns. Its end resets
// the statement and clears its bindings, so the next use starts clean and a
// finished read holds no lock.
class SqlQuery {
 public:
  SqlQuery(sqlite3* db, sqlite3_stmt* statement) : db_(db), statement_(statement) {}
  ~SqlQuery();
  SqlQuery(const SqlQuery&) = delete;
  SqlQuery& operator=(const SqlQuery&) = delete;

  // Parameters are counted from 1, as SQLite counts them.
  SqlQuery& Bind(int parameter, std::int64_t value);
  SqlQuery& Bind(int parameter, std::string_view text);
  SqlQuery& BindBlob(int parameter, std::string_view bytes);
  // The same without copying the bytes, for the rows an import writes by
  // the thousand: they must stay as they are until the query ends (a chain
  // that ends in Run in one expression keeps its temporaries that long).
  SqlQuery& BindView(int parameter, std::string_view text);
  SqlQuery& BindBlobView(int parameter, std::string_view bytes);
  // True while there is a row to read.
  bool Step();
  // Steps to the end, for a statement that returns no rows.
  void Run();
  // Columns of the current row, counted from 0.
  std::int64_t Int(int column) const;
  std::string Text(int column) const;
  std::string Blob(int column) const;
  // The same without a copy, valid until the next Step or the query's end.
  std::string_view BlobView(int column) const;

 private:
  // keep: SQLite's SQLITE_TRANSIENT (copy) or SQLITE_STATIC (borrow).
  SqlQuery& BindText(int parameter, std::string_view text, void (*keep)(void*));
  SqlQuery& BindBytes(int parameter, std::string_view bytes, void (*keep)(void*));

  sqlite3* db_;
  sqlite3_stmt* statement_;
};

// One thread at a time uses a connection: it is opened without a mutex.
class SqlConnection {
 public:
  // The database at path, created (empty) when create is set; a missing
  // file otherwise opens nothing (Open returns false).
  SqlConnection() = default;
  ~SqlConnection();
  SqlConnection(SqlConnection&& other) noexcept;
  SqlConnection& operator=(SqlConnection&& other) noexcept;
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // False when the file does not exist and create is not set.
  bool Open(const std::string& path, bool create);

  // SQL text that holds no values: pragmas, the schema, BEGIN and COMMIT.
  void Execute(const char* sql);
  // sql must be a literal (it is the key the prepared statement is kept by).
  SqlQuery Prepare(const char* sql);
  // True while a transaction is open on this connection.
  bool InTransaction() const;
  // Begins a transaction (sql: BEGIN and its kind); one that fails part way
  // is rolled back before the failure is thrown, since a statement cut off
  // (interrupted, out of memory) may have opened it all the same.
  void Begin(const char* sql);
  // Rolls the open transaction back, if one is; a rollback that fails
  // leaves the journal to roll it back at the next open.
  void RollBack() noexcept;
  // Rows the last finished INSERT, UPDATE or DELETE changed.
  int Changes() const;
  // name(x) in SQL, true where test takes x's bytes, for the statements
  // run while the returned object lives (test must outlive it too): a
  // search's test of each row, made in the scan instead of a row handed
  // out for each.
  class Predicate;
  Predicate DefinePredicate(const char* name, const std::function<bool(std::string_view)>& test);

  sqlite3* Handle() const { return db_; }

 private:
  void Close() noexcept;

  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

class SqlConnection::Predicate {
 public:
  Predicate(sqlite3* db, const char* name) : db_(db), name_(name) {}
  ~Predicate();
  Predicate(const Predicate&) = delete;
  Predicate& operator=(const Predicate&) = delete;

 private:
  sqlite3* db_;
  const char* name_;
};

// The SQLite result code as a Failure (DatabaseBusy for a lock not had).
[[noreturn]] void ThrowSqlFailure(sqlite3* db, int code);

}  // namespace kelto::model
