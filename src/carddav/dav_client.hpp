#pragma once
// The address-book protocol over one HTTP exchange: the listing of a
// collection's cards and their ETags, the changes since a sync token, the
// fetch of cards in batches (addressbook-multiget), and the writes whose
// preconditions make a card changed by someone else a conflict (412), never
// an overwrite. An answer that is no answer the protocol allows throws
// DavFailure; an unreachable server throws HttpFailure.

#include <optional>
#include <string>
#include <vector>

#include "carddav/http_exchange.hpp"
#include "carddav/multistatus.hpp"

namespace kelto::carddav {

// The sync cannot go on: "authentication failed for USER at HOST", "URL is
// not an address book", an answer not understood.
class DavFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Account {
  std::string User;
  std::string Password;
  std::string CaFile;
};

struct CardTag {
  std::string Href;  // the server's path of the card
  std::string Etag;

  bool operator==(const CardTag&) const = default;
};

struct CollectionState {
  bool IsAddressBook = false;
  std::string SyncToken;  // "" when the server keeps none
  bool TakesVcard4 = false;
};

struct Changes {
  std::vector<CardTag> Changed;      // added or changed since the token
  std::vector<std::string> Removed;  // hrefs
  std::string Token;                 // the token to ask with next time
  bool Truncated = false;            // more to come: ask again with Token (507)
};

// What a write's precondition is: the card must not exist yet (a new card)
// or must still have this ETag.
struct Precondition {
  std::string IfMatch;  // "" for If-None-Match: *
};

struct WriteResult {
  long Status = 0;
  std::string Etag;  // the card's new ETag when the server gave it

  bool Done() const { return Status >= 200 && Status <= 299; }
  bool Conflict() const { return Status == 412; }
};

class DavClient {
 public:
  DavClient(HttpExchange exchange, Account account) : exchange_(std::move(exchange)), account_(std::move(account)) {}

  CollectionState Collection(const std::string& url);
  std::vector<CardTag> ListCards(const std::string& url);
  // Nothing when the server refuses the token (gone stale, never had one).
  std::optional<Changes> ChangesSince(const std::string& url, const std::string& token);
  // The cards of hrefs, each with its ETag; a card gone meanwhile is absent.
  std::vector<DavResource> Fetch(const std::string& url, const std::vector<std::string>& hrefs);
  WriteResult Put(const std::string& url, const std::string& card, const Precondition& precondition);
  WriteResult Delete(const std::string& url, const std::string& etag);

  // A multi-status answer to a PROPFIND of body at url with depth.
  Multistatus Find(const std::string& url, const char* depth, const std::string& body);
  // One request with the account's credentials; 401 throws.
  HttpResponse Send(std::string method, std::string url, std::vector<std::string> headers, std::string body);

 private:
  HttpExchange exchange_;
  Account account_;
};

}  // namespace kelto::carddav
