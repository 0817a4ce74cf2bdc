#include "model/contact_rows.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

#include "model/contact_pack.hpp"
#include "model/contact_words.hpp"
#include "model/query_lines.hpp"
#include "system/failure.hpp"

namespace kelto::model {

namespace {

// A slot whose contact keeps its UID (an edit, a delete) is updated in
// place, which leaves the UID's index as it is; any other put inserts,
// replacing what the slot had.
constexpr const char* kUpdateContact =
    "UPDATE contact SET record = ?, deleted = ?, packed = ? WHERE slot = ? AND uid = ?";
constexpr const char* kPutContact =
    "INSERT OR REPLACE INTO contact (slot, record, deleted, uid, packed) VALUES (?, ?, ?, ?, ?)";
constexpr const char* kAddContact = "INSERT INTO contact (slot, record, deleted, uid, packed) VALUES (?, ?, ?, ?, ?)";
constexpr const char* kPutWords =
    "INSERT OR REPLACE INTO contact_words (slot, pairs, words, lines) VALUES (?, ?, ?, ?)";
constexpr const char* kDeleteWords = "DELETE FROM contact_words WHERE slot = ?";
constexpr const char* kSelectWords = "SELECT words, lines FROM contact_words WHERE slot = ?";
constexpr const char* kSelectLivePacked = "SELECT slot, packed FROM contact WHERE deleted = 0";

constexpr const char* kSelectContact = "SELECT record, deleted, packed FROM contact WHERE slot = ?";

[[noreturn]] void ThrowDamaged() { throw sys::Failure("The contact store is damaged", "ContactStore"); }

// The search words of a live contact and the query's lines of it; a
// deleted one is found by no search. A slot that may have them already
// (not one being added) keeps a row that holds them: an edit of an address
// or a phone leaves the words' page as it was, neither journaled nor
// written.
void PutWords(SqlConnection& db, int slot, std::string_view packed, bool deleted, bool added) {
  if (deleted) return RemoveSearchWords(db, slot);
  ContactSearchParts parts;
  try {
    ReadSearchParts(packed, parts);
  } catch (const std::invalid_argument&) {
    ThrowDamaged();
  }
  const std::string words = SearchWordsOf(parts);
  const std::string lines = QueryLinesOf(parts);
  if (!added) {
    SqlQuery kept = db.Prepare(kSelectWords);
    kept.Bind(1, slot);
    if (kept.Step() && kept.BlobView(0) == words && kept.BlobView(1) == lines) return;
  }
  db.Prepare(kPutWords)
      .Bind(1, slot)
      .Bind(2, static_cast<std::int64_t>(SearchPairsOf(words)))
      .BindBlobView(3, words)
      .BindBlobView(4, lines)
      .Run();
}

void Insert(SqlConnection& db, const char* sql, int slot, const PackedContact& contact, bool added) {
  db.Prepare(sql)
      .Bind(1, slot)
      .BindBlobView(2, std::string_view(contact.Record.data(), contact.Record.size()))
      .Bind(3, contact.Deleted ? 1 : 0)
      .BindView(4, PackedUid(contact.Packed))
      .BindBlobView(5, contact.Packed)
      .Run();
  PutWords(db, slot, contact.Packed, contact.Deleted, added);
}
// The contact row's columns into stored. The schema holds the record to
// its size; another size, or a packed contact that does not unpack, is a
// store damaged outside this program.
void ReadContactRow(const SqlQuery& row, StoredContact& stored) {
  const std::string record = row.Blob(0);
  if (record.size() != kRecordSize) ThrowDamaged();
  std::memcpy(stored.Record.data(), record.data(), kRecordSize);
  stored.Deleted = row.Int(1) != 0;
  try {
    stored.Person = UnpackContact(row.Blob(2));
  } catch (const std::invalid_argument&) {
    ThrowDamaged();
  }
}

}  // namespace

void PutContactRow(SqlConnection& db, int slot, const PackedContact& contact) {
  db.Prepare(kUpdateContact)
      .BindBlobView(1, std::string_view(contact.Record.data(), contact.Record.size()))
      .Bind(2, contact.Deleted ? 1 : 0)
      .BindBlobView(3, contact.Packed)
      .Bind(4, slot)
      .BindView(5, PackedUid(contact.Packed))
      .Run();
  if (db.Changes() == 0)
    Insert(db, kPutContact, slot, contact, false);
  else
    PutWords(db, slot, contact.Packed, contact.Deleted, false);
}

void AddContactRow(SqlConnection& db, int slot, const PackedContact& contact) {
  Insert(db, kAddContact, slot, contact, true);
}

void RemoveSearchWords(SqlConnection& db, int slot) { db.Prepare(kDeleteWords).Bind(1, slot).Run(); }

void FillSearchWords(SqlConnection& db) {
  SqlQuery rows = db.Prepare(kSelectLivePacked);
  while (rows.Step()) {
    PutWords(db, static_cast<int>(rows.Int(0)), rows.BlobView(1), false, true);
  }
}

std::optional<StoredContact> ReadContactRow(SqlConnection& db, int slot) {
  SqlQuery row = db.Prepare(kSelectContact);
  row.Bind(1, slot);
  if (!row.Step()) return std::nullopt;
  StoredContact stored;
  ReadContactRow(row, stored);
  return stored;
}

}  // namespace kelto::model
