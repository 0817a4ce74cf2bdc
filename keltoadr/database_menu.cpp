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
#include "console/stand_by.hpp"
#include "model/shared_database.hpp"
#include "text/cp437_literal.hpp"

namespace kelto::keltoadr {
namespace {

const std::vector<std::string>& MenuItems() {
  static const std::vector<std::string> items = {"Add a record",    "Find a record", "Edit a record",
                                                 "Delete a record", "Print a label", "Quit"};
  return items;
}

void DrawMenuScreen() {
  console::SetColor(kMenuScreen);
  console::ClearScreen();
  console::SetColor(kMenuFrame);
  DrawFrame(console::Place{9, 28}, console::Place{18, 51}, FrameStyle::Double);
  DrawHeading();
  ClearStatusLine();
  console::Locate(console::Place{25, 27});
  console::PrintText("<↑> or <↓> KEYS + ENTER"_cp437);
  console::SetColor(kMenuScreen);
  console::HideCursor();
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
  console::ShowCursor();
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
  console::ShowStandBy(console::Place{13, 17}, kStandByText, "              .....I'm returning to KELTO",
                       console::LineEnd::Stay);
  // Every record is already in names.dat: an index that cannot be saved is
  // told, then the program leaves as always (the next start rebuilds it).
  // When the lock is busy nothing is saved: every change is in names.ndx
  // already.
  try {
    model::SaveShared(db.Files);
  } catch (const sys::Failure& failure) {
    ShowStatusNotice(IndexUnsavedText(failure));
  }
  db.Files.Names.Close();
  try {
    console::RunProgram("keltoprn");
  } catch (const sys::Failure& failure) {
    console::ReportFailure(failure);
  }
}

}  // namespace kelto::keltoadr
