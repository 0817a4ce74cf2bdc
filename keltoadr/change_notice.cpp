#include "keltoadr/change_notice.hpp"

#include "keltoadr/screen_helpers.hpp"

namespace kelto::addr {

void ShowChangeNotice(ChangeResult result) {
  switch (result) {
    case ChangeResult::Busy: ShowStatusNotice(kBusyMessage); break;
    case ChangeResult::ChangedByOther: ShowStatusNotice("This name was changed by another user"); break;
    case ChangeResult::DeletedByOther: ShowStatusNotice("This name was deleted by another user"); break;
    case ChangeResult::Done:
    case ChangeResult::Duplicate: break;
  }
}

}  // namespace kelto::addr
