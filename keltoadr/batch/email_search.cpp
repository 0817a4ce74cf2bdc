/*
 * Answers a word search with the e-mail lines of matching contacts, by one of two paths chosen
 * under a single lock. If the store can answer from its own search words it is queried directly;
 * otherwise its live contacts are compared one by one with the records of names.dat, and one whose
 * record has changed is brought up to date before it is matched. Both paths feed the same
 * callback.
 */
#include "keltoadr/batch/email_search.hpp"

#include "keltoadr/batch/read_lock.hpp"
#include "keltoadr/batch/record_contacts.hpp"
#include "keltoadr/batch/store_search.hpp"
#include "model/contact_store.hpp"
#include "model/file_io.hpp"
#include "model/query_lines.hpp"
#include "model/read_only_open.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr::batch {
namespace {

using EmailLinesEach = std::function<void(std::string_view)>;

// names.dat's records by slot, as a reader that writes nothing sees them.
std::vector<model::RecordBytes> RecordsBySlot(const model::DatabaseFiles& db) {
  // One more than the record count, so that a slot number is itself the index: with 3 records,
  // slot 3 is the last of 4 entries.
  std::vector<model::RecordBytes> records(static_cast<std::size_t>(db.RecordCount()) + 1);
  db.Names.Scan([&](int slot, const model::RecordBytes& bytes) { records[static_cast<std::size_t>(slot)] = bytes; });
  return records;
}

bool IsDeleted(const model::RecordBytes& bytes) { return bytes[model::kFirstNameWidth] == model::DeletedMark; }

// The lines the store keeps of the contacts its search words found.
void EachInStore(model::ContactStore& store, const ContactWords& words, const EmailLinesEach& each) {
  store.ForEachQueryLinesWhoseWords(words.PairBits(), SearchWordsTest(words),
                                    [&](int, std::string_view lines) { each(lines); });
}

// Every live contact looked at beside its record, names.dat believed.
bool EachBeside(std::optional<model::ContactStore>& store, const ContactWords& words, const EmailLinesEach& each) {
  model::DatabaseFiles db;
  model::OpenDatabaseReadOnly(db);
  // Tested only after the database is opened, so an unreadable database throws even where there is
  // no store.
  if (!store) return false;
  const std::vector<model::RecordBytes> records = RecordsBySlot(db);
  model::ContactSearchParts parts;
  store->ForEachLive([&](int slot, const model::RecordBytes& stored, std::string_view packed) {
    const auto at = static_cast<std::size_t>(slot);
    if (at >= records.size() || IsDeleted(records[at])) return;
    // Equal bytes mean the stored contact still fits its record, so the packed form can be matched
    // without unpacking it.
    if (records[at] == stored) {
      model::ReadSearchParts(packed, parts);
      if (!parts.Emails.empty() && words.Matches(parts)) each(model::QueryLinesOf(parts));
      return;
    }
    // The record has changed, so the contact is made to agree with it first; matching the stored
    // one could find a name the record no longer has.
    model::AddressRecord record = model::DecodeRecord(records[at]);
    record.RecordNo = static_cast<std::int16_t>(slot);
    const model::Contact current =
        CurrentContact(model::StoredContact{model::UnpackContact(packed), stored, false}, record);
    if (!current.Emails.empty() && words.Matches(current)) each(model::QueryLinesOf(SearchPartsOf(current)));
  });
  return true;
}

}  // namespace

bool ForEachEmailLines(const ContactWords& words, const EmailLinesEach& each) {
  // Declared before the store, so the lock is released only after the store is destroyed.
  const model::FileLock lock = LockForReading();
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  if (store && StoreAnswers(*store, words)) {
    EachInStore(*store, words, each);
    return true;
  }
  return EachBeside(store, words, each);
}

}  // namespace kelto::keltoadr::batch
