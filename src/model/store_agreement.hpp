#pragma once
// The contact store kept in agreement with names.dat, which is believed:
// names.dat written behind the store's back (a keltoadr built before the
// store, a restored backup, a hex editor) is seen by its stamp, and the
// slots whose record bytes differ from the ones their contact was projected
// to are brought up from the records. Each function here is called with the
// lock of names.dat held (model/file_lock.hpp), so the file does not change
// under it.

#include <functional>
#include <optional>
#include <vector>

#include "model/contact_store.hpp"
#include "model/names_file.hpp"

namespace kelto::model {

// True when names.dat is not as the store last saw it: its stamp differs
// from the store's, or the store never saw it.
bool NamesChanged(ContactStore& store, const NamesFile& names);

// A slot where the store and names.dat disagree.
struct StaleSlot {
  int Slot = 0;
  std::optional<RecordBytes> Stored;   // nothing: no contact for the slot
  std::optional<RecordBytes> Current;  // nothing: the slot is past names.dat's end

  bool operator==(const StaleSlot&) const = default;
};

// Every slot of either whose record bytes differ, by slot.
std::vector<StaleSlot> StaleSlots(ContactStore& store, const NamesFile& names);

// The contact for a slot whose record changed: given its stored contact
// (with the bytes it was projected to) and the record now in names.dat.
// The projection decides what of the old contact the new record replaces.
using Reprojection = std::function<Contact(int slot, const StoredContact& old, const AddressRecord& now)>;

// In one transaction: each stale slot brought up to names.dat (a changed
// record through reproject, a record without a contact from its fields
// alone, a contact past the file's end removed) and names.dat's stamp
// saved. How many slots changed.
int BringStoreUpToDate(ContactStore& store, const NamesFile& names, const Reprojection& reproject);

// The store made afresh from names.dat in one transaction: whatever it held
// replaced by one contact per record from its four fields
// (model/record_contact.hpp), and names.dat's stamp.
ContactStore MakeStoreFromNames(const NamesFile& names);

}  // namespace kelto::model
