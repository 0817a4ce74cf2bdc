#include "keltoadr/batch/email_search.hpp"

#include "keltoadr/batch/record_contacts.hpp"
#include "model/contact_store.hpp"
#include "model/file_io.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

// names.dat's records by slot, as a reader that writes nothing sees them.
std::vector<model::RecordBytes> RecordsBySlot(const model::DatabaseFiles& db) {
  std::vector<model::RecordBytes> records(static_cast<std::size_t>(db.RecordCount()) + 1);
  db.Names.Scan([&](int slot, const model::RecordBytes& bytes) { records[static_cast<std::size_t>(slot)] = bytes; });
  return records;
}

bool IsDeleted(const model::RecordBytes& bytes) { return bytes[model::kFirstNameWidth] == model::DeletedMark; }

}  // namespace

FoundEmails FindEmailContacts(const ContactWords& words) {
  const model::FileLock lock = model::LockForCommand(model::LockMode::Shared);
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  FoundEmails found;
  if (!store) return found;
  found.stored = true;
  const std::vector<model::RecordBytes> records = RecordsBySlot(db);
  model::ContactSearchParts parts;
  store->ForEachLive([&](int slot, const model::RecordBytes& stored, std::string_view packed) {
    const auto at = static_cast<std::size_t>(slot);
    if (at >= records.size() || IsDeleted(records[at])) return;
    if (records[at] == stored) {
      model::ReadSearchParts(packed, parts);
      if (!parts.Emails.empty() && words.Matches(parts)) found.contacts.push_back(model::UnpackContact(packed));
      return;
    }
    model::AddressRecord record = model::DecodeRecord(records[at]);
    record.RecordNo = static_cast<std::int16_t>(slot);
    model::Contact current = CurrentContact(model::StoredContact{model::UnpackContact(packed), stored, false}, record);
    if (!current.Emails.empty() && words.Matches(current)) found.contacts.push_back(std::move(current));
  });
  return found;
}

}  // namespace kelto::keltoadr::batch
