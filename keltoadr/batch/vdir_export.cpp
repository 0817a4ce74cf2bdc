/*
 * Exports in two turns under the lock with the file work between them. The first turn loads what
 * the folder was last known to hold and renders each live contact's card. Write and Remove then
 * compare the files on disk with that memory before touching them. What succeeded gathers in now_
 * and gone_, and the second turn records just those in one transaction, so a card refused or
 * failed keeps its old entry and is judged by it again next time.
 */
#include "keltoadr/batch/vdir_export.hpp"

#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>

#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/file_bytes.hpp"
#include "keltoadr/batch/locked_store.hpp"
#include "keltoadr/batch/new_uid.hpp"
#include "keltoadr/batch/vdir_file_name.hpp"
#include "keltoadr/batch/vdir_folder.hpp"
#include "model/contact_change.hpp"
#include "model/three_way_merge.hpp"
#include "model/vdir_state.hpp"
#include "system/failure.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kWho = "keltoadr export";

struct OutCard {
  std::string Uid;
  model::VdirCard File;
};

// vCard 3.0, which every vdir reader takes; the lost values stay here.
std::string CardText(const model::Contact& person) {
  std::string text;
  interchange::AppendVcardContact(text, model::WithoutLostValues(person), interchange::VcardVersion::V3);
  return text;
}

class Export {
 public:
  explicit Export(std::string dir) : dir_(std::move(dir)) {}

  // To be run once: it fills the members as it goes and moves outcome_ out at the end.
  VdirExport Run() {
    UnderLock(kWho, [&](model::DatabaseFiles& files, model::ContactStore& store) {
      written_ = model::VdirCards(store, dir_);
      for (auto& [slot, person] : LiveContactsOf(store)) {
        if (person.Uid.empty()) {
          person.Uid = NewUid(kWho);
          model::WriteContactChange(store, files.Names, slot, files.Names.Read(slot), person);
        }
        cards_.push_back({person.Uid, {VdirFileName(person.Uid), CardText(person)}});
      }
    });
    // Writes come before removals because Write fills live_, which the next loop reads: with live_
    // still empty, each file known from before would be taken for a deleted contact's.
    for (const OutCard& card : cards_) Write(card);
    for (const auto& [uid, file] : written_)
      if (!live_.contains(uid)) Remove(uid, file);
    UnderLock(kWho, [&](model::DatabaseFiles&, model::ContactStore& store) {
      model::StoreTransaction transaction(store);
      for (const OutCard& card : now_) model::PutVdirCard(store, dir_, card.Uid, card.File);
      for (const std::string& uid : gone_) model::ForgetVdirCard(store, dir_, uid);
      transaction.Commit();
    });
    return std::move(outcome_);
  }

 private:
  std::string PathOf(const std::string& name) const { return dir_ + "/" + name; }

  // Whether the file at path holds, if anything, what this export wrote there
  // last: anything else was written by another program since.
  bool OursOrNone(const std::optional<std::string>& there, const std::string& uid) const {
    // A file whose UID has no entry in written_ counts as another program's, so a first export
    // into a filled folder replaces nothing that differs.
    const auto known = written_.find(uid);
    return !there || (known != written_.end() && *there == known->second.Card);
  }

  void Write(const OutCard& card) {
    // Noted before any return, so that a card refused or not written still counts as a live
    // contact's and its file is not removed.
    live_.insert(card.Uid);
    const std::string path = PathOf(card.File.Name);
    const std::optional<std::string> there = FileText(path);
    // Equal text is accepted before the memory is asked: a file written by a run cut off before
    // its second turn is then recorded by this one, if the contact is still the same.
    if (there && *there == card.File.Card) {
      ++outcome_.Unchanged;
    } else if (!OursOrNone(there, card.Uid)) {
      return Problem(path + ": changed since the last export or import: not replaced (import the folder first)");
    } else if (std::optional<std::string> problem = WriteWholeFile(path, card.File.Card)) {
      return Problem(path + ": " + *problem);
    } else {
      ++outcome_.Written;
    }
    now_.push_back(card);
  }

  // The file of a contact deleted here, taken away while it is as written.
  void Remove(const std::string& uid, const model::VdirCard& file) {
    const std::string path = PathOf(file.Name);
    const std::optional<std::string> there = FileText(path);
    if (there && *there != file.Card)
      return Problem(path + ": deleted here and changed in the folder: kept there, taken at the next import");
    if (there && ::unlink(path.c_str()) != 0)
      return Problem(path + ": " + std::error_code(errno, std::system_category()).message());
    // A file already missing is no problem: it is not counted as removed, but its UID is still
    // forgotten.
    outcome_.Removed += there ? 1 : 0;
    gone_.push_back(uid);
  }

  void Problem(std::string text) { outcome_.Problems.push_back(std::move(text)); }

  const std::string dir_;
  std::map<std::string, model::VdirCard> written_;  // by UID, as last written or read
  std::vector<OutCard> cards_;                      // every live contact's
  std::set<std::string> live_;                      // their UIDs
  std::vector<OutCard> now_;                        // in the folder as written now
  std::vector<std::string> gone_;                   // UIDs whose file is gone
  VdirExport outcome_;
};

}  // namespace

VdirExport ExportVdir(const std::string& dir) {
  std::error_code error;
  // Made first because RealFolder can resolve only a path that exists; a folder already there is
  // no error.
  std::filesystem::create_directories(dir, error);
  if (error) throw sys::Failure(error.message(), dir);
  return Export(RealFolder(dir)).Run();
}

}  // namespace kelto::keltoadr::batch
