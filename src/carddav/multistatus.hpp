#pragma once
// A WebDAV multi-status answer (PROPFIND, the address-book REPORTs) read
// with libxml2: for each resource its href, its own status (a removed card
// of a sync-collection answer has 404 there) and the properties the server
// found (a property in a propstat whose status is not 2xx is not found).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelto::carddav {

struct DavResource {
  std::string Href;  // as the server wrote it, percent-encoded
  long Status = 0;   // the response's own status; 0 when it has none
  std::string Etag;  // getetag, quotes kept
  std::string Card;  // address-data
  bool IsAddressBook = false;
  std::string DisplayName;
  std::string Principal;                  // current-user-principal's href
  std::string Home;                       // addressbook-home-set's href
  std::string SyncToken;                  // the collection's sync-token property
  std::vector<std::string> CardVersions;  // supported-address-data versions
};

struct Multistatus {
  std::vector<DavResource> Resources;
  std::string SyncToken;  // a sync-collection answer's new token
};

// Nothing when body is no multi-status document.
std::optional<Multistatus> ReadMultistatus(std::string_view body);

}  // namespace kelto::carddav
