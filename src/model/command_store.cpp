#include "model/command_store.hpp"

#include <optional>
#include <utility>

#include "model/contact_reprojection.hpp"
#include "model/store_agreement.hpp"

namespace kelto::model {

CommandStore OpenStoreForCommand(const NamesFile& names) {
  std::optional<ContactStore> existing = ContactStore::Open(StoreOpen::Existing);
  if (!existing) return {MakeStoreFromNames(names), true, 0};
  CommandStore found{std::move(*existing), false, 0};
  if (NamesChanged(found.Store, names)) {
    found.Reprojected =
        BringStoreUpToDate(found.Store, names, [](int, const StoredContact& old, const AddressRecord& now) {
          return ReprojectChangedFields(old.Person, DecodeRecord(old.Record), now);
        });
  }
  return found;
}

}  // namespace kelto::model
