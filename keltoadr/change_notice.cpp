/*
 * Turns the result of a shared change into a notice or none; without a default label, a compiler
 * that checks enum switches can point out a new ChangeResult left unhandled here.
 */
#include "keltoadr/change_notice.hpp"

#include "keltoadr/screen_helpers.hpp"

namespace kelto::keltoadr {

void ShowChangeNotice(model::ChangeResult result) {
  switch (result) {
    case model::ChangeResult::Busy: ShowStatusNotice(model::kBusyMessage); break;
    case model::ChangeResult::ChangedByOther: ShowStatusNotice("This name was changed by another user"); break;
    case model::ChangeResult::DeletedByOther: ShowStatusNotice("This name was deleted by another user"); break;
    case model::ChangeResult::Done:
    case model::ChangeResult::Duplicate: break;
  }
}

}  // namespace kelto::keltoadr
