#include "addrbook/database_program.hpp"

#include "addrbook/database.hpp"
#include "addrbook/database_menu.hpp"
#include "console/console.hpp"

namespace kelto::addr {
namespace {

// The database opened with the index loaded, or rebuilt when names.ndx is
// missing or cannot be trusted. A failure of the rebuild itself, or a
// names.dat that cannot be opened at all, is not caught here: the caller's
// failure report ends the program.
void OpenWithRecovery(Database& db) {
  try {
    OpenDatabase(db.Files);
  } catch (const MissingIndex&) {
    RebuildIndex(db.Files);
  }
}

[[noreturn]] void MenuLoop(Database& db) {
  for (;;) {
    try {
      DatabaseMenu(db);
    } catch (const Failure&) {
      // FailureRecovery: whatever failed is abandoned, the printer channel
      // is closed so the next print opens it afresh, and the menu starts
      // over with no message.
      AbandonPrintout();
    }
  }
}

// A signal ends the program as Quit would, but for the switch: the index is
// saved so no change made in this run is lost.
[[noreturn]] void EndOnSignal(Database& db) {
  try {
    SaveIndex(db.Files);
  } catch (const Failure&) {
  }
  EndProgram(1);
}

}  // namespace

int RunDatabaseProgram() {
  Database db;
  try {
    OpenWithRecovery(db);
    MenuLoop(db);
  } catch (const Failure& failure) {
    ReportFailure(failure);
  } catch (const Hangup&) {
    EndOnSignal(db);
  }
  return 0;
}

}  // namespace kelto::addr
