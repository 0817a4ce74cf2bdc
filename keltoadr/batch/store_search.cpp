#include "keltoadr/batch/store_search.hpp"

#include <sys/stat.h>

#include "model/data_directory.hpp"
#include "model/import_undo.hpp"
#include "model/index_stamp.hpp"
#include "model/journal_file.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch {
namespace {

bool Exists(const char* file) {
  struct stat st {};
  return ::stat(model::DataFilePath(file).c_str(), &st) == 0;
}

// Whether the store holds what names.dat holds, slot by slot.
bool StoreIsNames(model::ContactStore& store) {
  struct stat names {};
  if (::stat(model::DataFilePath(model::kNamesFile).c_str(), &names) != 0) return false;
  if (Exists(model::kJournalFile) || Exists(model::kImportUndoFile)) return false;
  const std::optional<model::FileStamp> seen = store.NamesStamp();
  return seen && *seen == model::FileStampOf(names);
}

}  // namespace

std::optional<StoreFinds> FindInStore(model::ContactStore& store, const ContactWords& words) {
  if (words.Empty() || !StoreIsNames(store)) return std::nullopt;
  StoreFinds finds{{}, std::vector<bool>(model::kMaxRecords + 1)};
  store.ForEachSearchWords([&](int slot, std::string_view found) {
    if (slot < 1 || slot > model::kMaxRecords) return;
    finds.contact[static_cast<std::size_t>(slot)] = true;
    if (words.MatchesWords(found)) finds.slots.push_back(slot);
  });
  return finds;
}

}  // namespace kelto::keltoadr::batch
