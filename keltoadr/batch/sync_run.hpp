#pragma once
// One two-way sync of the address file with an address book: the server's
// changes since the last sync (by the saved token, else by comparing every
// ETag with the ones saved), fetched in batches and applied each under the
// exclusive lock, merged three-way with the card as last synced where both
// sides changed; then the local changes sent, each card the server's with
// the local changes applied, under preconditions that make a card changed
// meanwhile a conflict rather than an overwrite; the token saved last. The
// network work holds no lock.

#include <string>
#include <vector>

#include "carddav/dav_client.hpp"
#include "keltoadr/batch/sync_progress.hpp"
#include "model/three_way_merge.hpp"

namespace kelto::keltoadr::batch {

struct SyncSettings {
  std::string Url;  // the address book
  model::MergeWinner Prefer = model::MergeWinner::Remote;
  bool DryRun = false;
};

struct SyncOutcome {
  int Fetched = 0, Added = 0, Updated = 0, Merged = 0, DeletedHere = 0;
  int Sent = 0, DeletedThere = 0;
  std::vector<std::string> Problems;  // conflicts, skipped cards: each one line
  std::vector<std::string> Planned;   // what a dry run would change
};

// Throws carddav::DavFailure or carddav::HttpFailure when it could not sync,
// sys::Failure when the database could not be used.
SyncOutcome SyncAddressBook(carddav::DavClient& client, const SyncSettings& settings, SyncProgress& progress);

}  // namespace kelto::keltoadr::batch
