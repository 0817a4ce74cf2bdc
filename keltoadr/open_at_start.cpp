/*
 * Opens the database at startup and reports an index that could not be saved, at the start or
 * after a later change, in the same words. Each report holds the program until a key is pressed.
 */
#include "keltoadr/open_at_start.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr {

void ShowIndexingNotice() {
  console::ClearScreen();
  console::SetColor(kIndexingNotice);
  CenterText(12, "INDEXING DATABASE FILE");
  console::ShowNow();  // the user sees it while the records are read and sorted
}

model::Opened OpenAtStart(model::DatabaseFiles& files) {
  model::StartUp opened = OpenShared(files, ShowIndexingNotice);
  if (opened.indexUnsaved) ShowStatusNotice(IndexUnsavedText(*opened.indexUnsaved));
  return opened.how;
}

std::string IndexUnsavedText(const sys::Failure& failure) {
  return std::string(model::kIndexFile) + " could not be saved: " + failure.Message();
}

void TellUnsavedIndex(model::DatabaseFiles& files) {
  if (!files.Unsaved) return;
  const std::string notice = IndexUnsavedText(*files.Unsaved);
  // Cleared only after the text is built from it, and before the wait for a key, so one failure is
  // told once.
  files.Unsaved.reset();
  ShowStatusNotice(notice);
}

}  // namespace kelto::keltoadr
