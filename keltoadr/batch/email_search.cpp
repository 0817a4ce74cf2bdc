#include "keltoadr/batch/email_search.hpp"

#include "keltoadr/batch/read_lock.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "keltoadr/batch/store_search.hpp"
#include "model/contact_store.hpp"
#include "model/file_io.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

using EmailContactEach = std::function<void(const model::Contact&)>;

// names.dat's records by slot, as a reader that writes nothing sees them.
std::vector<model::RecordBytes> RecordsBySlot(const model::DatabaseFiles& db) {
  std::vector<model::RecordBytes> records(static_cast<std::size_t>(db.RecordCount()) + 1);
  db.Names.Scan([&](int slot, const model::RecordBytes& bytes) { records[static_cast<std::size_t>(slot)] = bytes; });
  return records;
}

bool IsDeleted(const model::RecordBytes& bytes) { return bytes[model::kFirstNameWidth] == model::DeletedMark; }

// contact given what a search looks at, the rest left as it was: what the
// query shows of a contact, without unpacking the rest of it.
void TakeSearchParts(const model::ContactSearchParts& parts, model::Contact& contact) {
  model::ContactName& name = contact.Name;
  std::string* const texts[] = {&name.Prefix, &name.Given,     &name.Additional,  &name.Family,
                                &name.Suffix, &name.Formatted, &contact.Nickname, &contact.Organization};
  for (std::size_t i = 0; i < parts.Texts.size(); ++i) texts[i]->assign(parts.Texts[i]);
  contact.Emails.resize(parts.Emails.size());
  for (std::size_t i = 0; i < parts.Emails.size(); ++i) contact.Emails[i].Value.assign(parts.Emails[i]);
}

// The contacts of the slots the store's search words found.
void EachInStore(model::ContactStore& store, const ContactWords& words, const EmailContactEach& each) {
  model::ContactSearchParts parts;
  model::Contact contact;
  store.ForEachPackedWhoseWords(SearchWordsTest(words), [&](int, std::string_view packed) {
    model::ReadSearchParts(packed, parts);
    if (parts.Emails.empty()) return;
    TakeSearchParts(parts, contact);
    each(contact);
  });
}

// Every live contact looked at beside its record, names.dat believed.
bool EachBeside(std::optional<model::ContactStore>& store, const ContactWords& words, const EmailContactEach& each) {
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  if (!store) return false;
  const std::vector<model::RecordBytes> records = RecordsBySlot(db);
  model::ContactSearchParts parts;
  store->ForEachLive([&](int slot, const model::RecordBytes& stored, std::string_view packed) {
    const auto at = static_cast<std::size_t>(slot);
    if (at >= records.size() || IsDeleted(records[at])) return;
    if (records[at] == stored) {
      model::ReadSearchParts(packed, parts);
      if (!parts.Emails.empty() && words.Matches(parts)) each(model::UnpackContact(packed));
      return;
    }
    model::AddressRecord record = model::DecodeRecord(records[at]);
    record.RecordNo = static_cast<std::int16_t>(slot);
    const model::Contact current =
        CurrentContact(model::StoredContact{model::UnpackContact(packed), stored, false}, record);
    if (!current.Emails.empty() && words.Matches(current)) each(current);
  });
  return true;
}

}  // namespace

bool ForEachEmailContact(const ContactWords& words, const EmailContactEach& each) {
  const model::FileLock lock = LockForReading();
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  if (store && StoreAnswers(*store, words)) {
    EachInStore(*store, words, each);
    return true;
  }
  return EachBeside(store, words, each);
}

}  // namespace kelto::keltoadr::batch
