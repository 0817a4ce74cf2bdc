#pragma once
// A database with a contact store, as an import would leave it: each
// contact projected onto a record of names.dat and kept whole in the store
// beside it. For the commands that read the whole contact back.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <vector>

#include "batch_run.hpp"
#include "model/contact_projection.hpp"
#include "model/contact_store.hpp"
#include "model/index_stamp.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch::test {

// contacts as slots 1, 2, ... of names.dat and the store; the records.
// names.ndx is left out: the readers rebuild it in memory.
inline std::vector<model::AddressRecord> WriteStoredContacts(const std::vector<model::Contact>& contacts) {
  std::vector<model::AddressRecord> records;
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Create);
  model::StoreTransaction transaction(*store);
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    records.push_back(model::ProjectContact(contacts[i], static_cast<std::int16_t>(i + 1)).Record);
    transaction.Put(static_cast<int>(i + 1), contacts[i], model::EncodeRecord(records.back()));
  }
  transaction.Commit();
  model::test::WriteFile(model::kNamesFile, model::test::RecordsBytes(records));
  return records;
}

// The store told that it holds what names.dat holds now, as a change of
// both through keltoadr leaves it: the readers may then take the store's
// search words alone.
inline void SaveNamesStampInStore() {
  struct stat st {};
  ASSERT_EQ(::stat(model::kNamesFile, &st), 0);
  std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
  model::StoreTransaction transaction(*store);
  transaction.SaveNamesStamp(model::FileStampOf(st));
  transaction.Commit();
}

// Mary St John of Springfield, with what the record has no room for.
inline model::Contact MaryStJohn() {
  model::Contact c;
  c.Uid = "urn:uuid:5f1c";
  c.Name.Prefix = "Dr.";
  c.Name.Given = "Mary";
  c.Name.Family = "St John";
  c.Name.Formatted = "Dr. Mary St John";
  c.Organization = "Acme Tools";
  model::PostalAddress home;
  home.StreetLines = {"1 Main St", "Apt 4"};
  home.Locality = "Springfield";
  home.Region = "IL";
  home.PostalCode = "62701";
  home.Country = "USA";
  home.Kinds = {"home"};
  c.Addresses = {home};
  c.Phones = {{"+1 217 555 0100", {"cell"}}};
  c.Emails = {{"mary@example.org", {"work"}}};
  c.Note = "Met at the fair";
  c.OtherProperties = {"X-SPOUSE:John"};
  return c;
}

}  // namespace kelto::keltoadr::batch::test
