#include "keltoadr/edit_delete.hpp"

#include "keltoadr/change_notice.hpp"
#include "keltoadr/field_editor.hpp"
#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

// No title bar here: the editor's key summary takes the status row.
void DrawEditScreen(const AddressRecord& record) {
  SetColor(15, 1);
  ClearScreen();
  ShowEditKeysLine();
  SetColor(0, 3);
  DrawRecordForm();
  ShowRecordFields(record, false);
}

void DrawDeleteScreen(const AddressRecord& record) {
  SetColor(15, 1);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(3, 33, 12, 0, "Deleting Record");
  SetColor(15, 1);
  ClearStatusLine();
  CenterText(25, "Delete this record ?  Y/N ");
  SetColor(0, 3);
  DrawRecordForm();
  ShowRecordFields(record, false);
  Locate(25, 60);
}

}  // namespace

Outcome EditRecord(Database& db, const ChosenRecord& chosen) {
  DrawEditScreen(chosen.Record);
  FieldBuffer fields = FieldsOf(chosen.Record);
  if (EditFields(fields, kFormRow, kFormColumn, EditMode::Overwrite).Result == EditResult::Abandoned)
    return Outcome::Abandoned;
  const AddressRecord record = RecordFromFields(fields, chosen.Record.RecordNo);
  ShowChangeNotice(EditShared(db.Files, chosen.Record, record));
  Locate(Keep, Keep, 1, 7);
  return Outcome::Done;
}

void DeleteRecord(Database& db, const ChosenRecord& chosen) {
  DrawDeleteScreen(chosen.Record);
  if (AskYesNo() != "Y") return;
  ShowChangeNotice(DeleteShared(db.Files, chosen.Record));
}

}  // namespace kelto::addr
