/*
 * Puts a failure text on the status row, beeps and waits for a key, and words the text for an
 * unsaved index.
 */
#include "addrbook/failure_notice.hpp"

#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/index_file.hpp"

namespace kelto::addr {

void ShowFailureNotice(const std::string& text) {
  ClearStatusLine();
  CenterText(25, text);
  Beep();
  WaitAnyKey();
}

std::string IndexUnsavedText(const Failure& failure) {
  return std::string(kIndexFile) + " could not be saved: " + failure.Message();
}

}  // namespace kelto::addr
