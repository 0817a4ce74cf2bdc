#include "model/contact_rows.hpp"

#include <cstring>
#include <stdexcept>
#include <string>

#include "model/contact_pack.hpp"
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

void Insert(SqlConnection& db, const char* sql, int slot, const PackedContact& contact) {
  db.Prepare(sql)
      .Bind(1, slot)
      .BindBlob(2, std::string_view(contact.Record.data(), contact.Record.size()))
      .Bind(3, contact.Deleted ? 1 : 0)
      .Bind(4, PackedUid(contact.Packed))
      .BindBlob(5, contact.Packed)
      .Run();
}
constexpr const char* kSelectContact = "SELECT record, deleted, packed FROM contact WHERE slot = ?";

[[noreturn]] void ThrowDamaged() { throw sys::Failure("The contact store is damaged", "ContactStore"); }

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
      .BindBlob(1, std::string_view(contact.Record.data(), contact.Record.size()))
      .Bind(2, contact.Deleted ? 1 : 0)
      .BindBlob(3, contact.Packed)
      .Bind(4, slot)
      .Bind(5, PackedUid(contact.Packed))
      .Run();
  if (db.Changes() == 0) Insert(db, kPutContact, slot, contact);
}

void AddContactRow(SqlConnection& db, int slot, const PackedContact& contact) {
  Insert(db, kAddContact, slot, contact);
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
