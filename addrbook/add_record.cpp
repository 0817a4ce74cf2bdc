#include "addrbook/add_record.hpp"

#include <algorithm>

#include "addrbook/record_form.hpp"
#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {
namespace {

void DrawAddTitle() {
  SetColor(15, 1);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(3, 32, 15, 2, "Adding New Record");
}

void DrawAddScreen() {
  DrawAddTitle();
  SetColor(15, 1);
  ShowEditKeysLine();
  SetColor(0, 3);
  DrawRecordForm();
}

EditResult EditForm(FieldBuffer& fields, EditMode mode) {
  return EditFields(fields, kFormRow, kFormColumn, mode).Result;
}

// "Correct ? Y/N " until Y; N lets the user correct the fields in
// overwrite mode first, and record becomes what they then hold. Abandoned
// when Esc ends a correction.
Outcome Confirm(FieldBuffer& fields, AddressRecord& record, std::int16_t recordNo) {
  for (;;) {
    SetColor(14, 0);
    Locate(17, 32);
    PrintText("Correct ? Y/N ");
    std::string key = WaitKey();
    if (key == "Y" || key == "y") return Outcome::Done;
    if (key != "N" && key != "n") continue;
    Locate(17, 30);
    SetColor(1, 1);
    PrintLine(std::string(15, ' '));
    SetColor(0, 3);
    if (EditForm(fields, EditMode::Overwrite) == EditResult::Abandoned) return Outcome::Abandoned;
    record = RecordFromFields(fields, recordNo);
    Locate(Keep, Keep, 1, 7);
  }
}

bool IsDeletedEntry(const IndexEntry& e) { return IsDeletedKey(e.Key); }

// A new record needs a deleted slot or a record number still free.
bool IsFull(const Database& db) {
  const Index& index = db.Files.Index;
  return db.RecordCount() >= kMaxRecords && std::none_of(index.begin(), index.end(), IsDeletedEntry);
}

// Writes record into the first deleted slot, or appends it, and indexes it
// under key. When the write fails, the deleted entry that was already given
// the new key gets its own back, so the index still says the slot is free
// and no later add writes over a live record.
void Store(Database& db, AddressRecord record, const std::string& key) {
  Index& index = db.Files.Index;
  auto freed = std::find_if(index.begin(), index.end(), IsDeletedEntry);
  KeyField freedKey = freed != index.end() ? freed->Key : KeyField();
  std::int16_t slot = FindDeletedSlot(index, key);
  std::int16_t recordNo = slot != 0 ? slot : static_cast<std::int16_t>(db.RecordCount() + 1);
  if (slot != 0) record.RecordNo = slot;
  try {
    db.Files.Names.Write(recordNo, record);
  } catch (const Failure&) {
    if (slot != 0) freed->Key = freedKey;
    throw;
  }
  InsertKey(index, key, slot);
}

}  // namespace

Outcome AddRecord(Database& db) {
  if (IsFull(db)) {
    // Said before the form, so that nothing is typed in vain.
    DrawAddTitle();
    ShowStatusNotice("The address file is full (32767 names)");
    return Outcome::Done;
  }
  DrawAddScreen();
  FieldBuffer fields = FieldsOf(AddressRecord{});
  auto nextRecordNo = static_cast<std::int16_t>(db.RecordCount() + 1);
  if (EditForm(fields, EditMode::Insert) == EditResult::Abandoned) return Outcome::Abandoned;
  AddressRecord record = RecordFromFields(fields, nextRecordNo);
  if (Confirm(fields, record, nextRecordNo) == Outcome::Abandoned) return Outcome::Abandoned;
  std::string key = SqueezedKey(record.LastName, record.FirstName);
  if (db.RecordCount() > 0 && FindKey(db.Files.Index, key) != 0) {
    Locate(20, 25);
    PrintText("That name is already on file");
    Beep();
    WaitAnyKey();
    return Outcome::Done;
  }
  Store(db, record, key);
  return Outcome::Done;
}

}  // namespace kelto::addr
