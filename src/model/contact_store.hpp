#pragma once
// The whole contact of each record, kept in an SQLite database beside
// names.dat (model/contact_schema.hpp gives the file and its tables). The
// store is tied to names.dat slot by slot: each contact holds the 82 record
// bytes it was projected to, and the store holds names.dat's stamp (inode,
// size, modification and status change times) as of its last change, so a
// names.dat written behind its back is seen and the slots that differ are
// found (model/store_agreement.hpp).
//
// The order of a change over both files (model/contact_change.hpp): the
// lock of names.dat first, then the store's transaction; the contact is
// written in the transaction, then the record to names.dat through the
// record journal (model/record_write.hpp), then names.dat's new stamp in the
// transaction, which is committed last. A crash before the record's journal
// is gone leaves both as they were (the next open of names.dat puts the old
// record back, the store's journal rolls the store back); a crash after it
// leaves names.dat new and the store as it was, stamp included, so the next
// use finds the stamp changed and re-projects exactly the slots whose record
// bytes no longer match, which gives the contact the change would have
// written. A failure after the record was written puts the old record back
// through the journal before the transaction rolls back. Written the other
// way round a crash would leave names.dat unchanged, its stamp equal, and
// the store's contact ahead of the record with nothing to tell.
//
// Every failure throws kelto::sys::Failure; a lock of the store not had
// within its busy timeout throws DatabaseBusy.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "model/address_record.hpp"
#include "model/contact.hpp"
#include "model/index_stamp.hpp"
#include "model/sql_connection.hpp"

namespace kelto::model {

// A contact as the store holds it for its slot.
struct StoredContact {
  Contact Person;
  RecordBytes Record{};  // the record it was projected to
  bool Deleted = false;  // the record is deleted; kept until the slot is reused

  bool operator==(const StoredContact&) const = default;
};

enum class StoreOpen { Existing, Create };

class StoreTransaction;

class ContactStore {
 public:
  // The store in the data directory. Existing: nothing when there is none
  // (a database without a store works as before). Create: made empty when
  // missing. Either way its schema is brought to this build's version; a
  // store of a newer build is refused.
  static std::optional<ContactStore> Open(StoreOpen how);

  std::optional<StoredContact> Get(int slot);
  // The contacts of slots, in their order; nothing for a slot without one.
  std::vector<std::optional<StoredContact>> GetMany(std::span<const int> slots);
  // The slot of the contact with this UID, a live one before a deleted one.
  std::optional<int> FindByUid(std::string_view uid);
  // The record bytes the slot's contact was projected to.
  std::optional<RecordBytes> RecordOf(int slot);
  // Every slot with a contact and its record bytes, by slot.
  std::vector<std::pair<int, RecordBytes>> Records();
  // Every contact not marked deleted, by slot, with the record bytes it was
  // projected to and its contact as model::PackContact packed it (a view
  // valid during the call): one statement for the commands that look
  // through every contact.
  void ForEachLive(const std::function<void(int slot, const RecordBytes& record, std::string_view packed)>& each);
  // The slots of the live contacts whose search words
  // (model/contact_words.hpp) test takes, by slot: a search's one
  // statement, which reads a few bytes of each contact instead of its
  // packed row, and tests each in the scan.
  std::vector<int> SlotsWhoseWords(const std::function<bool(std::string_view words)>& test);
  // The same with the lines keltoadr query prints of each one that has an
  // e-mail address (model/query_lines.hpp; a view valid during the call),
  // in the one statement, which reads no contact; test is asked only of
  // the contacts whose pairs (model/contact_words.hpp) hold every bit of
  // pairs. Leaves the connection with a small page cache: a query's last
  // read.
  void ForEachQueryLinesWhoseWords(std::uint64_t pairs, const std::function<bool(std::string_view words)>& test,
                                   const std::function<void(int slot, std::string_view lines)>& each);
  // The slots of every live contact, which each have search words.
  std::vector<int> SlotsWithWords();
  // names.dat's stamp as of the store's last change; nothing before one.
  std::optional<FileStamp> NamesStamp();

  // The connection, for what the store does not wrap (the tests inject
  // failures through it).
  sqlite3* Handle() const { return db_.Handle(); }
  // The connection, for the tables of the store's other users (the sync's
  // state, model/sync_state.hpp).
  SqlConnection& Connection() { return db_; }

 private:
  friend class StoreTransaction;
  explicit ContactStore(SqlConnection db) : db_(std::move(db)) {}

  SqlConnection db_;
};

// The one way to change the store: BEGIN IMMEDIATE, so the write lock is
// had (or waited for) at the start and never needed later by a reader
// turned writer; Commit makes it durable; anything else rolls it back when
// the object ends, as a failure thrown half-way does.
class StoreTransaction {
 public:
  explicit StoreTransaction(ContactStore& store);
  ~StoreTransaction();
  StoreTransaction(const StoreTransaction&) = delete;
  StoreTransaction& operator=(const StoreTransaction&) = delete;

  // The slot's contact replaced by person, projected to record; the deleted
  // mark follows the record's (a reused slot gets a live contact).
  void Put(int slot, const Contact& person, const RecordBytes& record);
  // A contact for a slot that has none (an import's appended slots, which a
  // store that agrees with names.dat has no contact for), as
  // model::PackContact packed it; a slot that has one fails.
  void AddPacked(int slot, std::string_view packed, const RecordBytes& record);
  // The slot's contact kept, marked deleted, with the deleted record's bytes.
  // False when the slot has no contact.
  bool MarkDeleted(int slot, const RecordBytes& record);
  // The slot's contact removed (its slot is gone from names.dat).
  void Remove(int slot);
  // Every contact removed.
  void RemoveAll();
  void SaveNamesStamp(const FileStamp& stamp);

  void Commit();

 private:
  ContactStore& store_;
  bool open_ = true;
};

}  // namespace kelto::model
