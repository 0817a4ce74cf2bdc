#pragma once
// The address books of an account found from the server's name alone: the
// well-known address (/.well-known/carddav, redirects followed), the
// current user's principal, its address-book home, and the home's
// collections that are address books.

#include <string>
#include <vector>

#include "carddav/dav_client.hpp"

namespace kelto::carddav {

struct AddressBook {
  std::string Url;
  std::string Name;  // its display name; "" when it has none
};

std::vector<AddressBook> DiscoverAddressBooks(DavClient& client, const std::string& url);

}  // namespace kelto::carddav
