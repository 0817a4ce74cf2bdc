#include "model/command_store.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "model/contact_reprojection.hpp"
#include "model/import_undo.hpp"
#include "model/record_contact.hpp"
#include "model/store_agreement.hpp"

namespace kelto::model {

namespace {

// A deleted contact whose slot now holds a live record of other text had
// its slot reused: the person is another, and keeps nothing of the old one.
bool SlotReused(const StoredContact& old, const AddressRecord& now) {
  const AddressRecord before = DecodeRecord(old.Record);
  if (!old.Deleted || IsDeleted(now)) return false;
  return now.FirstName != before.FirstName || now.Street != before.Street || now.CityStateZip != before.CityStateZip ||
         std::string_view(now.LastName).substr(1) != std::string_view(before.LastName).substr(1);
}

Contact BroughtUp(int, const StoredContact& old, const AddressRecord& now) {
  if (SlotReused(old, now)) return ContactFromRecord(now);
  return ReprojectChangedFields(old.Person, DecodeRecord(old.Record), now);
}

CommandStore BroughtUpToNames(ContactStore store, const NamesFile& names) {
  CommandStore found{std::move(store), false, 0};
  // An import cut off after its store committed has its merges undone
  // first; the records it appended are then stale slots like any other.
  SettleImportUndo(found.Store, names);
  if (NamesChanged(found.Store, names)) found.Reprojected = BringStoreUpToDate(found.Store, names, BroughtUp);
  return found;
}

}  // namespace

CommandStore OpenStoreForCommand(const NamesFile& names) {
  std::optional<ContactStore> existing = ContactStore::Open(StoreOpen::Existing);
  if (!existing) return {MakeStoreFromNames(names), true, 0};
  return BroughtUpToNames(std::move(*existing), names);
}

std::optional<CommandStore> OpenExistingStore(const NamesFile& names) {
  std::optional<ContactStore> existing = ContactStore::Open(StoreOpen::Existing);
  if (!existing) return std::nullopt;
  return BroughtUpToNames(std::move(*existing), names);
}

std::string BroughtUpNotice(int reprojected) {
  return "names.dat was changed outside: " + std::to_string(reprojected) + " contact" + (reprojected == 1 ? "" : "s") +
         " brought up to it";
}

}  // namespace kelto::model
