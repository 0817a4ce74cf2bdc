#pragma once
// What the store remembers of each vdir (a folder of one vCard a file that
// keltoadr export wrote or keltoadr import read), by the folder's real path:
// for each contact, by its UID, the file's name and the card's text as last
// written or read there, the base of the three-way merge when the folder's
// card comes back changed (model/three_way_merge.hpp). The writes take the
// transaction the contact's own change is made in.

#include <map>
#include <string>
#include <string_view>

#include "model/contact_store.hpp"

namespace kelto::model {

struct VdirCard {
  std::string Name;  // the file's name in the folder
  std::string Card;  // its text as last written or read

  bool operator==(const VdirCard&) const = default;
};

// The cards of the folder dir, by UID.
std::map<std::string, VdirCard> VdirCards(ContactStore& store, std::string_view dir);

// Each is called inside an open StoreTransaction of store.
void PutVdirCard(ContactStore& store, std::string_view dir, std::string_view uid, const VdirCard& card);
void ForgetVdirCard(ContactStore& store, std::string_view dir, std::string_view uid);

}  // namespace kelto::model
