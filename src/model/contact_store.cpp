#include "model/contact_store.hpp"

#include <cstring>
#include <string>

#include "model/contact_pack.hpp"
#include "model/contact_rows.hpp"
#include "model/contact_schema.hpp"
#include "model/data_directory.hpp"
#include "system/failure.hpp"

namespace kelto::model {

namespace {

constexpr const char* kSelectUserVersion = "PRAGMA user_version";
constexpr const char* kFindUid = "SELECT slot FROM contact WHERE uid = ? AND uid <> '' ORDER BY deleted, slot LIMIT 1";
constexpr const char* kSelectRecord = "SELECT record FROM contact WHERE slot = ?";
constexpr const char* kSelectRecords = "SELECT slot, record FROM contact ORDER BY slot";
constexpr const char* kSelectLive = "SELECT slot, record, packed FROM contact WHERE deleted = 0 ORDER BY slot";
constexpr const char* kSelectStamp = "SELECT inode, size, modified_ns, changed_ns FROM names_stamp";
constexpr const char* kDeleteContact = "DELETE FROM contact WHERE slot = ?";
constexpr const char* kDeleteAll = "DELETE FROM contact";
constexpr const char* kDeleteAllWords = "DELETE FROM contact_words";
constexpr const char* kWordsTest = "kelto_words_taken";
constexpr const char* kSelectWordsTaken = "SELECT slot FROM contact_words WHERE kelto_words_taken(words) ORDER BY slot";
constexpr const char* kSelectLinesWhoseWords =
    "SELECT slot, lines FROM contact_words WHERE (pairs & ?1) = ?1 AND length(lines) > 0 AND kelto_words_taken(words) "
    "ORDER BY slot";
constexpr const char* kScanCache = "PRAGMA cache_size = 16";
constexpr const char* kSelectWordsSlots = "SELECT slot FROM contact_words ORDER BY slot";
constexpr const char* kMarkDeleted = "UPDATE contact SET deleted = 1, record = ? WHERE slot = ?";
constexpr const char* kSaveStamp =
    "INSERT OR REPLACE INTO names_stamp (only, inode, size, modified_ns, changed_ns) VALUES (1, ?, ?, ?, ?)";

RecordBytes ToRecordBytes(std::string_view blob) {
  if (blob.size() != kRecordSize) throw sys::Failure("The contact store is damaged", "ContactStore");
  RecordBytes bytes;
  std::memcpy(bytes.data(), blob.data(), kRecordSize);
  return bytes;
}

std::string_view BlobOf(const RecordBytes& bytes) { return {bytes.data(), bytes.size()}; }

int UserVersion(SqlConnection& db) {
  SqlQuery version = db.Prepare(kSelectUserVersion);
  return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

// The steps after the store's version, in one transaction with the new
// version (user_version takes no bound parameter, so its number is
// formatted here from an int, never from outside text).
void Migrate(SqlConnection& db) {
  if (UserVersion(db) == SchemaVersion()) return;  // the usual case, without the write lock
  db.Begin("BEGIN IMMEDIATE");
  try {
    const int from = UserVersion(db);
    if (from > SchemaVersion())
      throw sys::Failure("The contact store was made by a newer version of keltoadr", "ContactStore");
    for (int step = from; step < SchemaVersion(); ++step) db.Execute(SchemaSteps()[static_cast<std::size_t>(step)]);
    if (from > 0 && from < kQueryLinesVersion) FillSearchWords(db);
    db.Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion())).c_str());
    db.Execute("COMMIT");
  } catch (...) {
    db.RollBack();
    throw;
  }
}

// A read of several statements seen as one state: a transaction of its own
// when none is open (a deferred one, which only reads).
class ReadScope {
 public:
  explicit ReadScope(SqlConnection& db) : db_(db), own_(!db.InTransaction()) {
    if (own_) db_.Begin("BEGIN");
  }
  ~ReadScope() {
    if (!own_ || !db_.InTransaction()) return;
    try {
      db_.Execute("COMMIT");
    } catch (const sys::Failure&) {
      // Nothing was written: a read that cannot end cleanly ends with the
      // connection.
    }
  }
  ReadScope(const ReadScope&) = delete;
  ReadScope& operator=(const ReadScope&) = delete;

 private:
  SqlConnection& db_;
  bool own_;
};

}  // namespace

// ----- ContactStore -----

std::optional<ContactStore> ContactStore::Open(StoreOpen how) {
  SqlConnection db;
  if (!db.Open(DataFilePath(kContactStoreFile), how == StoreOpen::Create)) return std::nullopt;
  db.Execute(kConnectionPragmas);
  Migrate(db);
  return ContactStore(std::move(db));
}

std::optional<StoredContact> ContactStore::Get(int slot) {
  ReadScope scope(db_);
  return ReadContactRow(db_, slot);
}

std::vector<std::optional<StoredContact>> ContactStore::GetMany(std::span<const int> slots) {
  ReadScope scope(db_);
  std::vector<std::optional<StoredContact>> contacts;
  contacts.reserve(slots.size());
  for (int slot : slots) contacts.push_back(ReadContactRow(db_, slot));
  return contacts;
}

std::optional<int> ContactStore::FindByUid(std::string_view uid) {
  SqlQuery found = db_.Prepare(kFindUid);
  found.Bind(1, uid);
  if (!found.Step()) return std::nullopt;
  return static_cast<int>(found.Int(0));
}

std::optional<RecordBytes> ContactStore::RecordOf(int slot) {
  SqlQuery record = db_.Prepare(kSelectRecord);
  record.Bind(1, slot);
  if (!record.Step()) return std::nullopt;
  return ToRecordBytes(record.Blob(0));
}

void ContactStore::ForEachLive(const std::function<void(int, const RecordBytes&, std::string_view)>& each) {
  SqlQuery rows = db_.Prepare(kSelectLive);
  while (rows.Step()) each(static_cast<int>(rows.Int(0)), ToRecordBytes(rows.BlobView(1)), rows.BlobView(2));
}

std::vector<int> ContactStore::SlotsWhoseWords(const std::function<bool(std::string_view)>& test) {
  const SqlConnection::Predicate defined = db_.DefinePredicate(kWordsTest, test);
  std::vector<int> slots;
  SqlQuery rows = db_.Prepare(kSelectWordsTaken);
  while (rows.Step()) slots.push_back(static_cast<int>(rows.Int(0)));
  return slots;
}

void ContactStore::ForEachQueryLinesWhoseWords(std::uint64_t pairs, const std::function<bool(std::string_view)>& test,
                                               const std::function<void(int, std::string_view)>& each) {
  const SqlConnection::Predicate defined = db_.DefinePredicate(kWordsTest, test);
  // Read a page at a time, not mapped: the words' pages lie among the
  // contacts', and a map of the file costs more in faults than the reads
  // it saves. Each page is read once, so a cache of a few pages (the
  // tree's upper pages and the leaf at hand) does, and spares the memory
  // of a hundred more to be allocated and touched.
  db_.Execute(kScanCache);
  SqlQuery rows = db_.Prepare(kSelectLinesWhoseWords);
  rows.Bind(1, static_cast<std::int64_t>(pairs));
  while (rows.Step()) each(static_cast<int>(rows.Int(0)), rows.BlobView(1));
}

std::vector<int> ContactStore::SlotsWithWords() {
  std::vector<int> slots;
  SqlQuery rows = db_.Prepare(kSelectWordsSlots);
  while (rows.Step()) slots.push_back(static_cast<int>(rows.Int(0)));
  return slots;
}

std::vector<std::pair<int, RecordBytes>> ContactStore::Records() {
  std::vector<std::pair<int, RecordBytes>> records;
  SqlQuery rows = db_.Prepare(kSelectRecords);
  while (rows.Step()) records.emplace_back(static_cast<int>(rows.Int(0)), ToRecordBytes(rows.Blob(1)));
  return records;
}

std::optional<FileStamp> ContactStore::NamesStamp() {
  SqlQuery row = db_.Prepare(kSelectStamp);
  if (!row.Step()) return std::nullopt;
  return FileStamp{static_cast<std::uint64_t>(row.Int(0)), row.Int(1), row.Int(2), row.Int(3)};
}

// ----- StoreTransaction -----

// The header page is journaled at the start by writing the version it
// already holds: the commit would journal it all the same (its change
// counter), and journaled now, the journal has grown as far as it will
// before names.dat is written, so a full disk fails the change before the
// records rather than after them.
StoreTransaction::StoreTransaction(ContactStore& store) : store_(store) {
  store_.db_.Begin("BEGIN IMMEDIATE");
  try {
    store_.db_.Execute(("PRAGMA user_version = " + std::to_string(SchemaVersion())).c_str());
  } catch (...) {
    store_.db_.RollBack();
    throw;
  }
}

StoreTransaction::~StoreTransaction() {
  // A failed statement may have rolled the transaction back already.
  if (open_) store_.db_.RollBack();
}

void StoreTransaction::Put(int slot, const Contact& person, const RecordBytes& record) {
  PutContactRow(store_.db_, slot, {PackContact(person), record, IsDeleted(DecodeRecord(record))});
}

void StoreTransaction::AddPacked(int slot, std::string_view packed, const RecordBytes& record) {
  AddContactRow(store_.db_, slot, {packed, record, IsDeleted(DecodeRecord(record))});
}

bool StoreTransaction::MarkDeleted(int slot, const RecordBytes& record) {
  store_.db_.Prepare(kMarkDeleted).BindBlob(1, BlobOf(record)).Bind(2, slot).Run();
  const bool marked = store_.db_.Changes() > 0;
  RemoveSearchWords(store_.db_, slot);
  return marked;
}

void StoreTransaction::Remove(int slot) {
  store_.db_.Prepare(kDeleteContact).Bind(1, slot).Run();
  RemoveSearchWords(store_.db_, slot);
}

void StoreTransaction::RemoveAll() {
  store_.db_.Prepare(kDeleteAll).Run();
  store_.db_.Execute(kDeleteAllWords);
}

void StoreTransaction::SaveNamesStamp(const FileStamp& stamp) {
  store_.db_.Prepare(kSaveStamp)
      .Bind(1, static_cast<std::int64_t>(stamp.Inode))
      .Bind(2, stamp.Size)
      .Bind(3, stamp.ModifiedNs)
      .Bind(4, stamp.ChangedNs)
      .Run();
}

void StoreTransaction::Commit() {
  store_.db_.Execute("COMMIT");
  open_ = false;
}

}  // namespace kelto::model
