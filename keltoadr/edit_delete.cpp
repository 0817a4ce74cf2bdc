/*
 * Draws the chosen record on the form, takes the user's edits or answer, and hands the change to
 * EditShared or DeleteShared, whose result goes straight to ShowChangeNotice. The record is passed
 * on as it was when chosen, so it must not be altered on the way: the edited values go in a record
 * of their own.
 */
#include "keltoadr/edit_delete.hpp"

#include "keltoadr/change_notice.hpp"
#include "keltoadr/field_editor.hpp"
#include "keltoadr/palette.hpp"
#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::keltoadr {

namespace {

// No title bar here: the editor's key summary takes the status row.
void DrawEditScreen(const model::AddressRecord& record) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  ShowEditKeysLine();
  console::SetColor(kForm);
  DrawRecordForm();
  ShowRecordFields(record, false);
}

void DrawDeleteScreen(const model::AddressRecord& record) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawHeading();
  DrawTitleBox(console::Place{3, 33}, kDeleteTitle, "Deleting Record");
  console::SetColor(console::kScreen);
  ClearStatusLine();
  CenterText(25, "Delete this record ?  Y/N ");
  console::SetColor(kForm);
  DrawRecordForm();
  ShowRecordFields(record, false);
  // Set after the drawing, so that the cursor waits on the question's row for the answer.
  console::Locate(console::Place{25, 60});
}

}  // namespace

Outcome EditRecord(Database& db, const ChosenRecord& chosen) {
  DrawEditScreen(chosen.Record);
  FieldBuffer fields = FieldsOf(chosen.Record);
  if (EditFields(fields, kFormRow, kFormColumn, EditMode::Overwrite).Result == EditResult::Abandoned)
    return Outcome::Abandoned;
  const model::AddressRecord record = RecordFromFields(fields, chosen.Record.RecordNo);
  ShowChangeNotice(model::EditShared(db.Files, chosen.Record, record));
  console::ShowCursor(console::kLineCursor);
  // Done is returned whatever EditShared gave: a refused change shows only in the notice, so a
  // caller cannot take Done as proof of a write.
  return Outcome::Done;
}

void DeleteRecord(Database& db, const ChosenRecord& chosen) {
  DrawDeleteScreen(chosen.Record);
  if (AskYesNo() != "Y") return;
  ShowChangeNotice(model::DeleteShared(db.Files, chosen.Record));
}

}  // namespace kelto::keltoadr
