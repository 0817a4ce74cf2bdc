#include "keltoadr/database_program.hpp"

#include "keltoadr/program_state.hpp"
#include "keltoadr/database_menu.hpp"
#include "keltoadr/open_at_start.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/command_store.hpp"
#include "model/shared_database.hpp"

namespace kelto::keltoadr {
namespace {

// Once, after the change that found names.dat written behind the contact
// store's back: what no screen of its own has room for goes to row 25.
void TellContactsBroughtUp(model::DatabaseFiles& files) {
  if (files.ContactsBroughtUp == 0) return;
  const std::string notice = model::BroughtUpNotice(files.ContactsBroughtUp);
  files.ContactsBroughtUp = 0;
  ShowStatusNotice(notice);
}

[[noreturn]] void MenuLoop(Database& db) {
  for (;;) {
    try {
      DatabaseMenu(db);
      // "When it cannot be saved, row 25 says so": after every change
      // whose names.ndx was not saved, before the menu comes back.
      TellUnsavedIndex(db.Files);
      TellContactsBroughtUp(db.Files);
    } catch (const OutsideIndex&) {
      console::AbandonPrintout();
    } catch (const sys::Failure& failure) {
      // FailureRecovery: whatever failed is abandoned, the printer channel
      // is closed so the next print opens it afresh, and the user is told
      // what failed (nothing printed, nothing stored) before the menu
      // starts over.
      console::AbandonPrintout();
      ShowStatusNotice(failure.Message());
    }
  }
}

// A signal ends the program as Quit would, but for the switch: the index is
// saved so no change made in this run is lost.
[[noreturn]] void EndOnSignal(Database& db) {
  try {
    model::SaveShared(db.Files);
  } catch (const sys::Failure&) {
  }
  console::EndProgram(1);
}

}  // namespace

int RunDatabaseProgram() {
  Database db;
  try {
    OpenAtStart(db.Files);
    MenuLoop(db);
  } catch (const sys::Failure& failure) {
    console::ReportFailure(failure);
  } catch (const console::Hangup&) {
    EndOnSignal(db);
  }
  return 0;
}

}  // namespace kelto::keltoadr
