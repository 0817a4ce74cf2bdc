#include "addrbook/edit_delete.hpp"

#include "addrbook/field_editor.hpp"
#include "model/index.hpp"
#include "addrbook/record_form.hpp"
#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

// The index entry of the chosen list slot; IndexPos counts from 1. Looked
// up before anything is written, so a bad position changes nothing.
IndexEntry& ChosenEntry(Database& db) {
  const int pos = db.Selected().IndexPos;
  if (pos < 1 || static_cast<std::size_t>(pos) > db.Files.Index.size())
    throw Failure("Subscript out of range", "ChosenEntry");
  return db.Files.Index[static_cast<std::size_t>(pos - 1)];
}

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

Outcome EditRecord(Database& db) {
  DrawEditScreen(db.CurrentRecord);
  CopyFieldsOut(db);
  int row = kFormRow;
  int mode = 0;
  if (EditFields(db.FieldBuffer, row, kFormColumn, mode) == EditResult::Abandoned) return Outcome::Abandoned;
  CopyFieldsBack(db, db.CurrentRecord.RecordNo);
  IndexEntry& entry = ChosenEntry(db);
  db.Files.Names.Write(db.CurrentRecord.RecordNo, db.CurrentRecord);
  // Trimmed, not squeezed: "Mc Donald" keeps its inner blank, so a later add
  // of the same name (which looks up the squeezed key) is not refused.
  entry.Key = PadKey(TrimmedKey(db.CurrentRecord.LastName, db.CurrentRecord.FirstName));
  SortIndex(db.Files.Index);
  Locate(Keep, Keep, 1, 7);
  return Outcome::Done;
}

void DeleteRecord(Database& db) {
  DrawDeleteScreen(db.CurrentRecord);
  if (AskYesNo() != "Y") return;
  IndexEntry& entry = ChosenEntry(db);
  AddressRecord& record = db.CurrentRecord;
  record.LastName[0] = DeletedMark;
  db.Files.Names.Write(db.Selected().RecordNo, record);
  // The search skips the mark; the next add reuses the slot.
  entry.Key = PadKey(DeletedKey(record.LastName, record.FirstName));
  entry.RecordNo = record.RecordNo;
  SortIndex(db.Files.Index);
}

}  // namespace kelto::addr
