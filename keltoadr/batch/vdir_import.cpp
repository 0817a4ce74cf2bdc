/*
 * Reads the whole folder before taking the lock, then runs Take for each card in the order of file
 * names, and Gone once at the end. Take weighs a card against the UIDs seen in this run, the cards
 * the folder last had and the live contacts, and so comes to Update, Add or a skip. Gone depends
 * on seen_ being complete: run earlier, it would report and forget cards that are still in the
 * folder.
 */
#include "keltoadr/batch/vdir_import.hpp"

#include <map>
#include <set>

#include "interchange/contact_text.hpp"
#include "keltoadr/batch/import_duplicate.hpp"
#include "keltoadr/batch/locked_store.hpp"
#include "keltoadr/batch/single_card.hpp"
#include "keltoadr/batch/vdir_folder.hpp"
#include "model/contact_projection.hpp"
#include "model/synced_changes.hpp"
#include "model/three_way_merge.hpp"
#include "model/vdir_state.hpp"

namespace kelto::keltoadr::batch {
namespace {

using model::Contact;

class Import {
 public:
  Import(model::DatabaseFiles& files, model::ContactStore& store, std::string dir, model::MergeWinner prefer)
      : files_(files), store_(store), dir_(std::move(dir)), prefer_(prefer), known_(model::VdirCards(store, dir_)) {
    for (const auto& [slot, person] : LiveContactsOf(store)) {
      // A contact without a UID cannot be matched by one, but its duplicate key still keeps a card
      // of the same person from being added.
      if (!person.Uid.empty()) live_[person.Uid] = slot;
      onFile_.insert(DuplicateKey(person));
    }
  }

  void Take(const std::string& name, const std::string& text) {
    ++outcome_.Read;
    std::optional<Contact> card = ParseCard(text);
    if (!card) return Skip(name + ": not one vCard that can be read: skipped");
    // A card without a UID is known by its file's name, as a vdir names it.
    if (card->Uid.empty()) card->Uid = name.substr(0, name.size() - 4);
    const std::string uid = card->Uid;
    // The first file name wins: when a.vcf and b.vcf carry one UID, a.vcf is taken and b.vcf
    // skipped.
    if (!seen_.emplace(uid, name).second) return Skip(name + ": the same UID as " + seen_[uid] + ": skipped");
    const auto known = known_.find(uid);
    // Comes before the look at live_, so a contact deleted here is not added back by a file that
    // has not changed. The UID is already in seen_, so Gone leaves its entry alone.
    if (known != known_.end() && known->second.Card == text) return;  // as the folder had it
    const model::VdirCard now{name, text};
    if (const auto slot = live_.find(uid); slot != live_.end()) return Update(slot->second, *card, known, now);
    if (known != known_.end())
      Problem(interchange::DisplayName(*card) + ": deleted here and changed in the folder: kept");
    Add(*card, now);
  }

  // The cards the folder had and has no longer.
  void Gone() {
    model::StoreTransaction transaction(store_);
    for (const auto& [uid, file] : known_) {
      if (seen_.contains(uid)) continue;
      const std::optional<Contact> was = ParseCard(file.Card);
      if (live_.contains(uid))
        Problem((was ? interchange::DisplayName(*was) : uid) + ": removed from the folder since: kept here");
      // Forgotten even when the contact lives on, so the removal is reported once; the next export
      // finds neither file nor entry and writes the card again.
      model::ForgetVdirCard(store_, dir_, uid);
    }
    transaction.Commit();
  }

  VdirImport Outcome() { return std::move(outcome_); }

 private:
  using Known = std::map<std::string, model::VdirCard>::const_iterator;

  void Update(int slot, const Contact& card, Known known, const model::VdirCard& now) {
    const Contact local = store_.Get(slot)->Person;
    Contact person = card;
    // Only the folder's side has changed, so its card replaces the contact without a merge. The
    // lost values are carried over because the export leaves them out of the file, and the card
    // cannot bring them back.
    if (known != known_.end() && Unchanged(local, known->second.Card)) {
      for (const std::string& lost : model::LostValues(local)) person.OtherProperties.push_back(lost);
      ++outcome_.Updated;
    } else {
      // Never in this folder: nothing is common to both sides.
      Contact base;
      if (known != known_.end())
        if (std::optional<Contact> parsed = ParseCard(known->second.Card)) base = std::move(*parsed);
      // A card without a UID in its text would leave the base's empty: for ann.vcf both sides have
      // "ann" and the parsed base "". Setting it keeps the UID from looking like a change.
      base.Uid = card.Uid;
      model::MergedContact merged = model::MergeThreeWays(base, local, card, prefer_);
      for (const model::MergeConflict& c : merged.Conflicts)
        Problem(interchange::DisplayName(merged.Person) + ": " + c.Part + " changed on both sides: kept \"" + c.Kept +
                "\", the other \"" + c.Lost + "\" kept here only");
      person = std::move(merged.Person);
      ++outcome_.Merged;
    }
    Store(slot, person, now);
  }

  void Add(const Contact& card, const model::VdirCard& now) {
    const std::string who = interchange::DisplayName(card);
    // Both tests are needed: a card can hold a name and still project to a LastName that is empty
    // or all blanks.
    if (!HasName(card) || model::ProjectContact(card, 0).Record.LastName.find_first_not_of(' ') == std::string::npos)
      return Skip(now.Name + ": no name the record can show: skipped");
    // The key goes in as it is tested, so a second card of the same person in this folder is
    // skipped too. A skipped card gets no entry, and the next import weighs it again.
    if (!onFile_.insert(DuplicateKey(card)).second) return Skip(who + ": the same person is on file: skipped");
    const std::optional<int> slot = Store(std::nullopt, card, now);
    if (!slot) return Skip(who + ": the address file is full (32767 names): not added");
    live_[card.Uid] = *slot;
    ++outcome_.Added;
  }

  // The entry keeps the file's own text, not the merged contact's: that text is the base of the
  // next merge and what the next export must find on disk before it replaces the file.
  std::optional<int> Store(std::optional<int> slot, const Contact& person, const model::VdirCard& now) {
    return model::StoreContactWith(files_, store_, slot, person,
                                   [&] { model::PutVdirCard(store_, dir_, person.Uid, now); });
  }

  void Problem(std::string text) { outcome_.Problems.push_back(std::move(text)); }
  void Skip(std::string text) {
    outcome_.Skipped = true;
    Problem(std::move(text));
  }

  model::DatabaseFiles& files_;
  model::ContactStore& store_;
  // Must stay declared before known_, whose initialiser reads it: members are initialised in the
  // order of declaration.
  const std::string dir_;
  const model::MergeWinner prefer_;                     // who wins a property changed on both sides
  const std::map<std::string, model::VdirCard> known_;  // by UID, as last written or read
  std::map<std::string, int> live_;                     // live contacts' slots by UID
  std::set<std::string> onFile_;                        // their duplicate keys
  std::map<std::string, std::string> seen_;             // UID to file name, this import
  VdirImport outcome_;
};

}  // namespace

VdirImport ImportVdir(const std::string& dir, model::MergeWinner prefer) {
  const std::string real = RealFolder(dir);
  const std::map<std::string, std::string> cards = FolderCards(real);
  VdirImport outcome;
  UnderLock("keltoadr import", [&](model::DatabaseFiles& files, model::ContactStore& store) {
    Import import(files, store, real, prefer);
    for (const auto& [name, text] : cards) import.Take(name, text);
    import.Gone();
    outcome = import.Outcome();
  });
  return outcome;
}

}  // namespace kelto::keltoadr::batch
