#include "keltoadr/database_menu.hpp"

#include <optional>
#include <string>
#include <vector>

#include "keltoadr/add_record.hpp"
#include "keltoadr/display.hpp"
#include "keltoadr/edit_delete.hpp"
#include "keltoadr/open_at_start.hpp"
#include "keltoadr/palette.hpp"
#include "keltoadr/pick_menu_item.hpp"
#include "keltoadr/print_record.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "keltoadr/search.hpp"
#include "console/console.hpp"
#include "model/shared_database.hpp"
#include "text/cp437_literal.hpp"

namespace kelto::addr {
namespace {

const std::vector<std::string>& MenuItems() {
  static const std::vector<std::string> items = {"Add a record",    "Find a record", "Edit a record",
                                                 "Delete a record", "Print a label", "Quit"};
  return items;
}

void DrawMenuScreen() {
  SetColor(kMenuScreen);
  ClearScreen();
  SetColor(kMenuFrame);
  DrawFrame(Place{9, 28}, Place{18, 51}, FrameStyle::Double);
  DrawHeading();
  ClearStatusLine();
  Locate(Place{25, 27});
  PrintText("<↑> or <↓> KEYS + ENTER"_cp437);
  SetColor(kMenuScreen);
  HideCursor();
}

// The operations that work on a record the search has chosen.
template <typename Operation>
void AfterSearch(Database& db, Operation operation) {
  if (std::optional<ChosenRecord> chosen = SearchRecords(db)) operation(*chosen);
}

}  // namespace

void DatabaseMenu(Database& db) {
  DrawMenuScreen();
  int choice = PickMenuItem(kMenuItem, MenuItems());
  ShowCursor();
  switch (choice) {
    case 1: AddRecord(db); break;
    case 2: AfterSearch(db, DisplayRecord); break;
    case 3: AfterSearch(db, [&](const ChosenRecord& chosen) { EditRecord(db, chosen); }); break;
    case 4: AfterSearch(db, [&](const ChosenRecord& chosen) { DeleteRecord(db, chosen); }); break;
    case 5: AfterSearch(db, PrintSelectedRecord); break;
    default: ReturnToLabelProgram(db);
  }
}

void ReturnToLabelProgram(Database& db) {
  SetColor(kScreen);
  ClearScreen();
  SetColor(kStandByText);
  Locate(Place{13, 17});
  PrintText("              .....I'm returning to KELTO");
  SetColor(kStandBy);
  Locate(Place{13, 17});
  PrintText("PLEASE STAND-BY");
  // Every record is already in names.dat: an index that cannot be saved is
  // told, then the program leaves as always (the next start rebuilds it).
  // When the lock is busy nothing is saved: every change is in names.ndx
  // already.
  try {
    SaveShared(db.Files);
  } catch (const Failure& failure) {
    ShowStatusNotice(IndexUnsavedText(failure));
  }
  db.Files.Names.Close();
  try {
    RunProgram("keltoprn");
  } catch (const Failure& failure) {
    ReportFailure(failure);
  }
}

}  // namespace kelto::addr
