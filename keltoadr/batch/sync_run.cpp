#include "keltoadr/batch/sync_run.hpp"

#include <deque>
#include <functional>
#include <future>
#include <map>
#include <optional>
#include <set>

#include "carddav/dav_url.hpp"
#include "interchange/contact_text.hpp"
#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/locked_store.hpp"
#include "keltoadr/batch/new_uid.hpp"
#include "keltoadr/batch/single_card.hpp"
#include "keltoadr/batch/sync_batch.hpp"
#include "model/contact_change.hpp"
#include "model/contact_projection.hpp"
#include "model/record_contact.hpp"
#include "model/shared_database.hpp"
#include "model/synced_changes.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Cards fetched in one request and applied as one change under one hold
// of the lock, and how many such requests are sent at once.
constexpr std::size_t kBatch = 100;
constexpr std::size_t kInFlight = 4;

using model::Contact;
using model::SyncedCard;

struct LocalContact {
  int Slot = 0;
  Contact Person;
};

// What the store holds, read under the lock and used without it.
struct Snapshot {
  std::map<std::string, SyncedCard> ByUid;
  std::map<std::string, std::string> UidOfHref;
  std::map<std::string, LocalContact> LiveByUid;
  std::vector<int> WithoutUid;  // live slots whose contact has no UID yet
  std::optional<std::string> Token;
};

// work on fresh files with the store, under the exclusive lock.
void UnderLock(const std::function<void(model::DatabaseFiles&, model::ContactStore&)>& work) {
  batch::UnderLock("keltoadr sync", work);
}

Snapshot ReadSnapshot(const std::string& url) {
  Snapshot snapshot;
  UnderLock([&](model::DatabaseFiles&, model::ContactStore& store) {
    for (SyncedCard& card : model::SyncedCards(store)) {
      snapshot.UidOfHref[card.Href] = card.Uid;
      snapshot.ByUid[card.Uid] = std::move(card);
    }
    snapshot.Token = model::SyncToken(store, url);
    for (auto& [slot, person] : LiveContactsOf(store)) {
      if (person.Uid.empty())
        snapshot.WithoutUid.push_back(slot);
      else
        snapshot.LiveByUid.insert_or_assign(person.Uid, LocalContact{slot, person});
    }
  });
  return snapshot;
}

std::string NewUid() { return batch::NewUid("keltoadr sync"); }

// The name of a new card on the server: its UID where that is a safe file
// name, else a new one.
std::string CardName(const std::string& uid) {
  const bool safe =
      !uid.empty() && uid.size() <= 200 && uid.front() != '.' &&
      uid.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_.@") == std::string::npos;
  return (safe ? uid : NewUid()) + ".vcf";
}

class Sync {
 public:
  Sync(carddav::DavClient& client, const SyncSettings& settings, SyncProgress& progress)
      : client_(client), settings_(settings), progress_(progress) {}

  SyncOutcome Run() {
    snapshot_ = ReadSnapshot(settings_.Url);
    const carddav::Changes changes = ServerChanges();
    Pull(changes);
    if (!settings_.DryRun) GiveUids();
    snapshot_ = ReadSnapshot(settings_.Url);
    Push();
    // A card skipped keeps the old token, so that the next sync asks for it
    // again instead of passing over it for good.
    if (!settings_.DryRun && !changes.Token.empty() && !skipped_)
      UnderLock([&](model::DatabaseFiles&, model::ContactStore& store) {
        model::StoreTransaction transaction(store);
        model::SaveSyncToken(store, settings_.Url, changes.Token);
        transaction.Commit();
      });
    return std::move(outcome_);
  }

 private:
  // What changed on the server: by the token when it is still good, else by
  // every card's ETag against the ones saved.
  carddav::Changes ServerChanges() {
    if (snapshot_.Token && !snapshot_.Token->empty())
      if (std::optional<carddav::Changes> since = ChangesSince(*snapshot_.Token)) return std::move(*since);
    carddav::Changes changes = EveryCard();
    std::set<std::string> listed;
    for (const carddav::CardTag& card : changes.Changed) listed.insert(card.Href);
    changes.Removed.clear();
    for (const auto& [href, uid] : snapshot_.UidOfHref)
      if (!listed.contains(href)) changes.Removed.push_back(href);
    return changes;
  }

  // The changes since token, every part of an answer given in parts;
  // nothing when the server refuses the token.
  std::optional<carddav::Changes> ChangesSince(std::string token) {
    carddav::Changes all;
    for (;;) {
      std::optional<carddav::Changes> some = client_.ChangesSince(settings_.Url, token);
      if (!some) return std::nullopt;
      all.Changed.insert(all.Changed.end(), some->Changed.begin(), some->Changed.end());
      all.Removed.insert(all.Removed.end(), some->Removed.begin(), some->Removed.end());
      all.Token = token = some->Token;
      if (!some->Truncated || token.empty()) return all;
    }
  }

  // Every card with its ETag and the token that follows them: where the
  // server keeps tokens, as the changes since none, which a server answers
  // from its index where a listing of the collection may read every card;
  // else by that listing, the token asked before it so that nothing after
  // it is missed.
  carddav::Changes EveryCard() {
    if (!Collection().SyncToken.empty())
      if (std::optional<carddav::Changes> all = ChangesSince("")) return std::move(*all);
    carddav::Changes changes;
    changes.Token = Collection().SyncToken;
    changes.Changed = client_.ListCards(settings_.Url);
    return changes;
  }

  bool KnownAsIs(const carddav::CardTag& card) const {
    const auto uid = snapshot_.UidOfHref.find(card.Href);
    return uid != snapshot_.UidOfHref.end() && snapshot_.ByUid.at(uid->second).Etag == card.Etag;
  }

  void Pull(const carddav::Changes& changes) {
    // A UID already synced at a card still there is that card's: another
    // card of the same UID is a duplicate, whichever comes first.
    const std::set<std::string> removed(changes.Removed.begin(), changes.Removed.end());
    for (const auto& [uid, card] : snapshot_.ByUid)
      if (!removed.contains(card.Href)) taken_[uid] = card.Href;
    std::vector<std::string> wanted;
    for (const carddav::CardTag& card : changes.Changed)
      if (!KnownAsIs(card)) wanted.push_back(card.Href);
    // A few requests in flight while a batch is applied: the server answers
    // them at once, and the sync waits on it no longer than on the slowest.
    std::deque<std::future<std::vector<carddav::DavResource>>> fetching;
    for (std::size_t at = 0; at < wanted.size() || !fetching.empty();) {
      for (; at < wanted.size() && fetching.size() < kInFlight; at += kBatch) {
        std::vector<std::string> batch(
            wanted.begin() + static_cast<std::ptrdiff_t>(at),
            wanted.begin() + static_cast<std::ptrdiff_t>(std::min(at + kBatch, wanted.size())));
        fetching.push_back(std::async(
            std::launch::async, [this, hrefs = std::move(batch)] { return client_.Fetch(settings_.Url, hrefs); }));
      }
      const std::vector<carddav::DavResource> cards = fetching.front().get();
      fetching.pop_front();
      outcome_.Fetched += static_cast<int>(cards.size());
      if (settings_.DryRun) {
        for (const carddav::DavResource& card : cards) Tell("would take from the server: " + card.Href);
        continue;
      }
      UnderLock([&](model::DatabaseFiles& files, model::ContactStore& store) { Apply(files, store, cards); });
      Progress();
    }
    for (const std::string& href : changes.Removed) Removed(href);
  }

  std::optional<int> LiveSlot(model::ContactStore& store, const std::string& uid) {
    const std::optional<int> slot = store.FindByUid(uid);
    if (!slot) return std::nullopt;
    const std::optional<model::StoredContact> stored = store.Get(*slot);
    return stored && !stored->Deleted ? slot : std::nullopt;
  }

  // What one card from the server makes of the contact it is: the write
  // of it with its sync state, added to writes (nothing for a card skipped).
  void Plan(model::DatabaseFiles& files, model::ContactStore& store, const carddav::DavResource& card,
            std::vector<SyncedWrite>& writes, std::vector<int SyncOutcome::*>& counts) {
    std::optional<Contact> remote = ParseCard(card.Card);
    if (!remote) return Skipped(card.Href + ": the card cannot be read: skipped");
    if (remote->Uid.empty()) remote->Uid = card.Href;
    const std::string& uid = remote->Uid;
    if (auto seen = taken_.find(uid); seen != taken_.end() && seen->second != card.Href)
      return Skipped(card.Href + ": the same UID as " + seen->second + ": skipped");
    taken_[uid] = card.Href;
    SyncedWrite write{LiveSlot(store, uid), *remote, {uid, card.Href, card.Etag, card.Card}};
    const auto known = snapshot_.ByUid.find(uid);
    const bool adopted = !write.Slot && (write.Slot = Unsynced(files, store, *remote));
    if (!write.Slot) {
      if (known != snapshot_.ByUid.end())
        Problem(interchange::DisplayName(*remote) + ": deleted here and changed on the server: kept");
      counts.push_back(&SyncOutcome::Added);
      writes.push_back(std::move(write));
      return;
    }
    Contact local = store.Get(*write.Slot)->Person;
    local.Uid = uid;
    const std::string baseCard = known != snapshot_.ByUid.end() ? known->second.Card : "";
    if (!baseCard.empty() && Unchanged(local, baseCard)) {
      for (const std::string& lost : model::LostValues(local)) write.Person.OtherProperties.push_back(lost);
      counts.push_back(&SyncOutcome::Updated);
    } else {
      // Never synced: what the record says is what both sides started from.
      Contact base = adopted ? model::ContactFromRecord(files.Names.Read(*write.Slot)) : Contact{};
      if (std::optional<Contact> parsed = ParseCard(baseCard)) base = *parsed;
      base.Uid = uid;
      model::MergedContact merged = model::MergeThreeWays(base, local, *remote, settings_.Prefer);
      for (const model::MergeConflict& c : merged.Conflicts)
        Problem(interchange::DisplayName(merged.Person) + ": " + c.Part + " changed on both sides: kept \"" + c.Kept +
                "\", the other \"" + c.Lost + "\" kept here only");
      write.Person = std::move(merged.Person);
      counts.push_back(&SyncOutcome::Merged);
    }
    writes.push_back(std::move(write));
  }

  // A fetched batch applied as one change, its cards' sync state after it.
  void Apply(model::DatabaseFiles& files, model::ContactStore& store, const std::vector<carddav::DavResource>& cards) {
    std::vector<SyncedWrite> writes;
    std::vector<int SyncOutcome::*> counts;
    for (const carddav::DavResource& card : cards) Plan(files, store, card, writes, counts);
    const std::vector<std::optional<int>> slots = WriteSyncedBatch(files, store, writes);
    for (std::size_t i = 0; i < writes.size(); ++i) {
      if (!slots[i]) {
        Skipped(interchange::DisplayName(writes[i].Person) + ": the address file is full (32767 names): not added");
        continue;
      }
      ++(outcome_.*counts[i]);
      Remember(writes[i].Card);
    }
  }

  // A live contact never synced, without a UID, whose record is what the
  // server's card projects to: the same person, as an import finds the same
  // name at the same address. It is also what a sync cut off between a new
  // record and its contact leaves, the record's own contact without the
  // card's UID, which must not come back as a second person.
  std::optional<int> Unsynced(model::DatabaseFiles& files, model::ContactStore& store, const Contact& remote) {
    if (!unsynced_) {
      unsynced_.emplace();
      for (const int slot : snapshot_.WithoutUid) unsynced_->emplace(FieldsOf(files.Names.Read(slot)), slot);
    }
    const auto found = unsynced_->find(FieldsOf(model::ProjectContact(remote, 0).Record));
    if (found == unsynced_->end()) return std::nullopt;
    const int slot = found->second;
    unsynced_->erase(found);
    const std::optional<model::StoredContact> stored = store.Get(slot);
    if (!stored || stored->Deleted || !stored->Person.Uid.empty()) return std::nullopt;
    return slot;
  }

  static std::string FieldsOf(const model::AddressRecord& record) {
    return record.FirstName + '\0' + record.LastName + '\0' + record.Street + '\0' + record.CityStateZip;
  }

  void Remember(const SyncedCard& card) {
    // A card that moved is no longer at its old href, nor removed with it.
    if (auto old = snapshot_.ByUid.find(card.Uid); old != snapshot_.ByUid.end())
      snapshot_.UidOfHref.erase(old->second.Href);
    snapshot_.UidOfHref[card.Href] = card.Uid;
    snapshot_.ByUid[card.Uid] = card;
  }

  // A card gone from the server: gone here too, unless it changed here.
  void Removed(const std::string& href) {
    const auto uid = snapshot_.UidOfHref.find(href);
    if (uid == snapshot_.UidOfHref.end()) return;
    const SyncedCard card = snapshot_.ByUid.at(uid->second);
    const auto local = snapshot_.LiveByUid.find(card.Uid);
    const bool changedHere = local != snapshot_.LiveByUid.end() && !Unchanged(local->second.Person, card.Card);
    if (settings_.DryRun) return Tell("would delete here: " + href);
    UnderLock([&](model::DatabaseFiles& files, model::ContactStore& store) {
      const std::optional<int> slot = LiveSlot(store, card.Uid);
      if (slot && !changedHere) {
        model::DeleteSyncedContact(files, store, *slot, card.Uid);
        ++outcome_.DeletedHere;
        return;
      }
      if (slot)
        Problem(interchange::DisplayName(local->second.Person) + ": deleted on the server and changed here: kept");
      model::ForgetSyncedCardAlone(store, card.Uid);
    });
  }

  // Every live contact given a UID before any is sent, so that a card sent
  // and not yet recorded when the sync is cut off is the same card next time.
  void GiveUids() {
    if (snapshot_.WithoutUid.empty()) return;
    UnderLock([&](model::DatabaseFiles& files, model::ContactStore& store) {
      for (const int slot : snapshot_.WithoutUid) {
        std::optional<model::StoredContact> stored = store.Get(slot);
        if (!stored || stored->Deleted || !stored->Person.Uid.empty()) continue;
        stored->Person.Uid = NewUid();
        model::WriteContactChange(store, files.Names, slot, files.Names.Read(slot), stored->Person);
      }
    });
  }

  // The collection's properties, asked once and only when needed: a sync
  // with a good token and nothing to send is the one request of the changes.
  const carddav::CollectionState& Collection() {
    if (!collection_) {
      collection_ = client_.Collection(settings_.Url);
      if (!collection_->IsAddressBook) throw carddav::DavFailure(settings_.Url + " is not an address book");
    }
    return *collection_;
  }

  std::string CardText(const Contact& person) {
    std::string out;
    const interchange::VcardVersion version =
        Collection().TakesVcard4 ? interchange::VcardVersion::V4 : interchange::VcardVersion::V3;
    interchange::AppendVcardContact(out, model::WithoutLostValues(person), version);
    return out;
  }

  void Push() {
    for (const auto& [uid, local] : snapshot_.LiveByUid) {
      const auto known = snapshot_.ByUid.find(uid);
      if (known == snapshot_.ByUid.end())
        Send(local.Person, carddav::AsCollection(carddav::PathOf(settings_.Url)) + CardName(uid), "");
      else if (!Unchanged(local.Person, known->second.Card))
        Send(local.Person, known->second.Href, known->second.Etag);
    }
    for (const auto& [uid, card] : snapshot_.ByUid)
      if (!snapshot_.LiveByUid.contains(uid)) DeleteThere(card);
  }

  void Send(const Contact& person, const std::string& href, const std::string& etag) {
    const std::string name = interchange::DisplayName(person);
    if (settings_.DryRun)
      return Tell(std::string(etag.empty() ? "would add" : "would change") + " on the server: " + name);
    const std::string card = CardText(person);
    const carddav::WriteResult result = client_.Put(carddav::Resolve(settings_.Url, href), card, {etag});
    if (result.Conflict())
      return Problem(name + ": changed on the server meanwhile: not sent, merged at the next sync");
    if (!result.Done()) return Problem(name + ": the server refused the card (" + std::to_string(result.Status) + ")");
    ++outcome_.Sent;
    const SyncedCard synced{person.Uid, href, result.Etag, card};
    UnderLock([&](model::DatabaseFiles&, model::ContactStore& store) { model::SaveSyncedCard(store, synced); });
    Progress();
  }

  void DeleteThere(const SyncedCard& card) {
    if (settings_.DryRun) return Tell("would delete on the server: " + card.Href);
    const carddav::WriteResult result = client_.Delete(carddav::Resolve(settings_.Url, card.Href), card.Etag);
    if (result.Conflict())
      return Problem(card.Href + ": deleted here and changed on the server: kept there, taken at the next sync");
    if (!result.Done() && result.Status != 404)
      return Problem(card.Href + ": the server refused the delete (" + std::to_string(result.Status) + ")");
    ++outcome_.DeletedThere;
    UnderLock(
        [&](model::DatabaseFiles&, model::ContactStore& store) { model::ForgetSyncedCardAlone(store, card.Uid); });
  }

  void Problem(std::string text) { outcome_.Problems.push_back(std::move(text)); }
  void Skipped(std::string text) {
    skipped_ = true;
    Problem(std::move(text));
  }
  void Tell(const std::string& text) { outcome_.Planned.push_back(text); }
  void Progress() { progress_.Show(outcome_.Fetched, outcome_.Sent, outcome_.Merged); }

  carddav::DavClient& client_;
  const SyncSettings& settings_;
  SyncProgress& progress_;
  std::optional<carddav::CollectionState> collection_;
  Snapshot snapshot_;
  std::map<std::string, std::string> taken_;  // UID to href, this run
  // The never-synced live slots by their records' fields, made at first need.
  std::optional<std::multimap<std::string, int>> unsynced_;
  SyncOutcome outcome_;
  bool skipped_ = false;  // a card of the server's was not taken
};

}  // namespace

SyncOutcome SyncAddressBook(carddav::DavClient& client, const SyncSettings& settings, SyncProgress& progress) {
  return Sync(client, settings, progress).Run();
}

}  // namespace kelto::keltoadr::batch
