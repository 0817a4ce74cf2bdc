#include "addrbook/edit_delete.hpp"

#include "addrbook/field_editor.hpp"
#include "addrbook/record_form.hpp"
#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

// The index entry of the chosen one; IndexPos counts from 1. Looked up
// before anything is written, so a bad position changes nothing.
IndexEntry& ChosenEntry(Database& db, const ChosenRecord& chosen) {
  const int pos = chosen.Entry.IndexPos;
  if (pos < 1 || static_cast<std::size_t>(pos) > db.Files.Index.size())
    throw OutsideIndex("ChosenEntry");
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

Outcome EditRecord(Database& db, const ChosenRecord& chosen) {
  DrawEditScreen(chosen.Record);
  FieldBuffer fields = FieldsOf(chosen.Record);
  if (EditFields(fields, kFormRow, kFormColumn, EditMode::Overwrite).Result == EditResult::Abandoned)
    return Outcome::Abandoned;
  const AddressRecord record = RecordFromFields(fields, chosen.Record.RecordNo);
  IndexEntry& entry = ChosenEntry(db, chosen);
  db.Files.Names.Write(record.RecordNo, record);
  // Trimmed, not squeezed: "Mc Donald" keeps its inner blank, so a later add
  // of the same name (which looks up the squeezed key) is not refused.
  entry.Key = PadKey(TrimmedKey(record.LastName, record.FirstName));
  SortIndex(db.Files.Index);
  Locate(Keep, Keep, 1, 7);
  return Outcome::Done;
}

void DeleteRecord(Database& db, const ChosenRecord& chosen) {
  DrawDeleteScreen(chosen.Record);
  if (AskYesNo() != "Y") return;
  IndexEntry& entry = ChosenEntry(db, chosen);
  AddressRecord record = chosen.Record;
  record.LastName[0] = DeletedMark;
  db.Files.Names.Write(chosen.Entry.RecordNo, record);
  // The search skips the mark; the next add reuses the slot.
  entry.Key = PadKey(DeletedKey(record.LastName, record.FirstName));
  entry.RecordNo = record.RecordNo;
  SortIndex(db.Files.Index);
}

}  // namespace kelto::addr
