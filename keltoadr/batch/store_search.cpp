/*
 * Decides whether the store's search words can stand in for names.dat, and makes the test to run
 * on them.
 */
#include "keltoadr/batch/store_search.hpp"

#include <sys/stat.h>

#include "model/data_directory.hpp"
#include "model/import_undo.hpp"
#include "model/index_stamp.hpp"
#include "model/journal_file.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Whether the store holds what names.dat holds, slot by slot.
bool StoreIsNames(model::ContactStore& store) {
  struct stat names {};
  if (::stat(model::DataFilePath(model::kNamesFile).c_str(), &names) != 0) return false;
  if (model::DataFileExists(model::kJournalFile) || model::DataFileExists(model::kImportUndoFile)) return false;
  const std::optional<model::FileStamp> seen = store.NamesStamp();
  // A store that has no stamp yet does not answer.
  return seen && *seen == model::FileStampOf(names);
}

}  // namespace

bool StoreAnswers(model::ContactStore& store, const ContactWords& words) {
  // Empty words are settled first, without touching any file.
  return !words.Empty() && StoreIsNames(store);
}

std::function<bool(std::string_view)> SearchWordsTest(const ContactWords& words) {
  // Holds words by reference, so words must outlive the returned function.
  return [&words](std::string_view found) { return words.MatchesWords(found); };
}

}  // namespace kelto::keltoadr::batch
