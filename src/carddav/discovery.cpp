/*
 * Walks from a server's address to its address books, each step asking at the URL the step before
 * it found: well-known address, principal, home, then the home's members. Hrefs are made whole
 * URLs before they are asked or returned. A DavFailure ends the walk when a link is missing,
 * except that a failed principal lookup at the well-known address falls back to the URL given.
 */
#include "carddav/discovery.hpp"

#include "carddav/dav_url.hpp"

namespace kelto::carddav {
namespace {

constexpr int kRedirects = 5;

constexpr const char* kPrincipalProps = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:current-user-principal/></d:prop></d:propfind>)";

constexpr const char* kHomeProps = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">
<d:prop><c:addressbook-home-set/></d:prop></d:propfind>)";

constexpr const char* kBookProps = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:resourcetype/><d:displayname/></d:prop></d:propfind>)";

// The URL a PROPFIND ends at once redirects are followed: the well-known
// address answers with one, to the server's own root of the protocol.
std::string Followed(DavClient& client, std::string url) {
  for (int i = 0; i < kRedirects; ++i) {
    const HttpResponse response =
        client.Send("PROPFIND", url, {"Content-Type: application/xml", "Depth: 0"}, kPrincipalProps);
    // Any status outside 3xx ends the search, even a 404; whether the URL is of use shows when
    // Found asks it.
    if (response.Status < 300 || response.Status > 399 || response.Location.empty()) return url;
    // Location may be a bare path, so it is read against the URL that answered, which changes with
    // each hop.
    url = Resolve(url, response.Location);
  }
  throw DavFailure(url + ": too many redirects");
}

// The first href of property found at url.
std::string Found(DavClient& client, const std::string& url, const char* body, std::string DavResource::*property) {
  // property selects the DavResource field to look at, so one loop serves both principal and home.
  for (const DavResource& resource : client.Find(url, "0", body).Resources)
    if (!(resource.*property).empty()) return Resolve(url, resource.*property);
  return "";
}

}  // namespace

std::vector<AddressBook> DiscoverAddressBooks(DavClient& client, const std::string& url) {
  std::string start = Followed(client, OriginOf(url) + "/.well-known/carddav");
  std::string principal;
  try {
    principal = Found(client, start, kPrincipalProps, &DavResource::Principal);
  } catch (const DavFailure&) {
    // No well-known address: the URL given is asked itself.
  }
  // Reached both after a failure above and after an answer that named no principal.
  if (principal.empty()) principal = Found(client, url, kPrincipalProps, &DavResource::Principal);
  if (principal.empty()) throw DavFailure(url + ": the server names no current user principal");
  const std::string home = Found(client, principal, kHomeProps, &DavResource::Home);
  if (home.empty()) throw DavFailure(principal + ": the principal has no address-book home");
  std::vector<AddressBook> books;
  // Depth 1 also lists the home and its plain collections; the resource type picks out the address
  // books.
  for (const DavResource& resource : client.Find(home, "1", kBookProps).Resources)
    if (resource.IsAddressBook) books.push_back({Resolve(home, resource.Href), resource.DisplayName});
  return books;
}

}  // namespace kelto::carddav
