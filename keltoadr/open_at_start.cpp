#include "keltoadr/open_at_start.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/shared_database.hpp"

namespace kelto::addr {

void ShowIndexingNotice() {
  ClearScreen();
  SetColor(kIndexingNotice);
  CenterText(12, "INDEXING DATABASE FILE");
  ShowNow();  // the user sees it while the records are read and sorted
}

Opened OpenAtStart(DatabaseFiles& files) {
  StartUp opened = OpenShared(files, ShowIndexingNotice);
  if (opened.indexUnsaved) ShowStatusNotice(IndexUnsavedText(*opened.indexUnsaved));
  return opened.how;
}

std::string IndexUnsavedText(const Failure& failure) {
  return std::string(kIndexFile) + " could not be saved: " + failure.Message();
}

}  // namespace kelto::addr
