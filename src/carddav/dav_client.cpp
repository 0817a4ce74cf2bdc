/*
 * Turns each address-book operation into one HTTP request through the exchange given at
 * construction, and its answer into plain results. Every request passes through Send, which adds
 * the account and turns a 401 into a DavFailure. Reads expect a 207 and hand its body to
 * ReadMultistatus; writes hand their status back for the caller to judge. The object keeps no
 * state between calls, so sync tokens and ETags are the caller's to store and pass in again.
 */
#include "carddav/dav_client.hpp"

#include "carddav/dav_url.hpp"

namespace kelto::carddav {
namespace {

constexpr const char* kXml = "Content-Type: application/xml; charset=utf-8";

constexpr const char* kCollectionProps = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">
<d:prop><d:resourcetype/><d:sync-token/><c:supported-address-data/></d:prop></d:propfind>)";

constexpr const char* kEtagProps = R"(<?xml version="1.0" encoding="utf-8"?>
<d:propfind xmlns:d="DAV:"><d:prop><d:resourcetype/><d:getetag/></d:prop></d:propfind>)";

// Makes text fit for the inside of an XML element: "a&b" becomes "a&amp;b". Quotes pass unchanged,
// so the result is not meant for an attribute value.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else
      out += c;
  }
  return out;
}

// The token goes back as the server gave it, only escaped. Sync level 1 limits the report to the
// collection's direct members.
std::string SyncBody(const std::string& token) {
  return R"(<?xml version="1.0" encoding="utf-8"?>
<d:sync-collection xmlns:d="DAV:"><d:sync-token>)" +
         Escaped(token) +
         R"(</d:sync-token><d:sync-level>1</d:sync-level><d:prop><d:getetag/></d:prop></d:sync-collection>)";
}

// One d:href for each card wanted, after the properties to return. The hrefs are escaped for XML
// but not percent-encoded again, as they are already in the server's spelling.
std::string MultigetBody(const std::vector<std::string>& hrefs) {
  std::string body = R"(<?xml version="1.0" encoding="utf-8"?>
<c:addressbook-multiget xmlns:d="DAV:" xmlns:c="urn:ietf:params:xml:ns:carddav">
<d:prop><d:getetag/><c:address-data/></d:prop>)";
  for (const std::string& href : hrefs) body += "<d:href>" + Escaped(href) + "</d:href>";
  return body + "</c:addressbook-multiget>";
}

// The resource of the collection itself in a listing of its members.
bool IsCollectionItself(const std::string& href, const std::string& url) {
  return AsCollection(PathOf(Resolve(url, href))) == AsCollection(PathOf(url));
}

}  // namespace

HttpResponse DavClient::Send(std::string method, std::string url, std::vector<std::string> headers, std::string body) {
  // The values follow the field order of HttpRequest, and a new field there must be matched here.
  // url is moved from, so the message below reads request.Url.
  const HttpRequest request{std::move(method), std::move(url),    std::move(headers), std::move(body),
                            account_.User,     account_.Password, account_.CaFile};
  HttpResponse response = exchange_(request);
  // Only 401 is judged here, as it means the same for every method. Any other status goes back,
  // since a 404 or 412 means something different to each caller.
  if (response.Status == 401)
    throw DavFailure("authentication failed for " + account_.User + " at " + HostOf(request.Url));
  return response;
}

Multistatus DavClient::Find(const std::string& url, const char* depth, const std::string& body) {
  const HttpResponse response = Send("PROPFIND", url, {kXml, std::string("Depth: ") + depth}, body);
  if (response.Status == 404) throw DavFailure(url + " is not there (404)");
  // Two cases leave answer empty: a status other than 207, and a 207 whose body is no multi-status
  // document. An ordinary web page thus ends as "is not an address book (200)".
  std::optional<Multistatus> answer = response.Status == 207 ? ReadMultistatus(response.Body) : std::nullopt;
  if (!answer) throw DavFailure(url + " is not an address book (" + std::to_string(response.Status) + ")");
  return std::move(*answer);
}

CollectionState DavClient::Collection(const std::string& url) {
  CollectionState state;
  // Depth 0 asks about the collection alone. Should the answer still hold several resources, the
  // flags are true if one of them sets them, and the last token that is not empty is kept.
  for (const DavResource& resource : Find(url, "0", kCollectionProps).Resources) {
    state.IsAddressBook = state.IsAddressBook || resource.IsAddressBook;
    if (!resource.SyncToken.empty()) state.SyncToken = resource.SyncToken;
    for (const std::string& version : resource.CardVersions) state.TakesVcard4 = state.TakesVcard4 || version == "4.0";
  }
  return state;
}

std::vector<CardTag> DavClient::ListCards(const std::string& url) {
  std::vector<CardTag> cards;
  // Depth 1 lists the collection along with its members, so its own entry is dropped. So is a
  // member without an ETag, since a CardTag exists to be compared by it.
  for (const DavResource& resource : Find(url, "1", kEtagProps).Resources)
    if (!IsCollectionItself(resource.Href, url) && !resource.Etag.empty())
      cards.push_back({resource.Href, resource.Etag});
  return cards;
}

std::optional<Changes> DavClient::ChangesSince(const std::string& url, const std::string& token) {
  // A refused token gives nothing, which differs from a Changes with empty lists: that one says
  // that nothing changed. Other failures throw.
  const HttpResponse response = Send("REPORT", url, {kXml, "Depth: 1"}, SyncBody(token));
  // 403 and 409 carry the valid-sync-token precondition; 400 and 501 are
  // servers that have no such report.
  if (response.Status == 403 || response.Status == 409 || response.Status == 400 || response.Status == 501)
    return std::nullopt;
  std::optional<Multistatus> answer = response.Status == 207 ? ReadMultistatus(response.Body) : std::nullopt;
  if (!answer) throw DavFailure(url + ": the changes could not be read (" + std::to_string(response.Status) + ")");
  Changes changes;
  changes.Token = answer->SyncToken;
  for (const DavResource& resource : answer->Resources) {
    // The collection's own entry is no card. A 507 on it is how the server says that the list was
    // cut short.
    if (IsCollectionItself(resource.Href, url)) {
      changes.Truncated = changes.Truncated || resource.Status == 507;
      continue;
    }
    // A changed card usually has its status inside a propstat, which leaves Status at 0 here. So
    // everything but 404 counts as changed, rather than only 200.
    if (resource.Status == 404)
      changes.Removed.push_back(resource.Href);
    else
      changes.Changed.push_back({resource.Href, resource.Etag});
  }
  return changes;
}

std::vector<DavResource> DavClient::Fetch(const std::string& url, const std::vector<std::string>& hrefs) {
  const HttpResponse response = Send("REPORT", url, {kXml, "Depth: 1"}, MultigetBody(hrefs));
  std::optional<Multistatus> answer = response.Status == 207 ? ReadMultistatus(response.Body) : std::nullopt;
  if (!answer) throw DavFailure(url + ": the cards could not be fetched (" + std::to_string(response.Status) + ")");
  std::vector<DavResource> cards;
  // A card that is gone comes back without address-data and is left out. The result can be shorter
  // than hrefs and is in the server's order, so match it by Href, not by position.
  for (DavResource& resource : answer->Resources)
    if (!resource.Card.empty()) cards.push_back(std::move(resource));
  return cards;
}

WriteResult DavClient::Put(const std::string& url, const std::string& card, const Precondition& precondition) {
  // An IfMatch of "abc", its quotes included, is sent as If-Match: "abc". The ETag must therefore
  // keep the quotes it was received with.
  const std::string condition =
      precondition.IfMatch.empty() ? std::string("If-None-Match: *") : "If-Match: " + precondition.IfMatch;
  // A 412 comes back as a WriteResult whose Conflict() is true; it is not thrown.
  const HttpResponse response = Send("PUT", url, {"Content-Type: text/vcard; charset=utf-8", condition}, card);
  return {response.Status, response.Etag};
}

WriteResult DavClient::Delete(const std::string& url, const std::string& etag) {
  // etag names the version the caller last saw; if the card has changed since, the server answers
  // 412 and keeps it.
  const HttpResponse response = Send("DELETE", url, {"If-Match: " + etag}, "");
  return {response.Status, response.Etag};
}

}  // namespace kelto::carddav
