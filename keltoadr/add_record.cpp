#include "keltoadr/add_record.hpp"

#include <algorithm>

#include "keltoadr/change_notice.hpp"
#include "keltoadr/palette.hpp"
#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::keltoadr {
namespace {

void DrawAddTitle() {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawHeading();
  DrawTitleBox(console::Place{3, 32}, kAddTitle, "Adding New Record");
}

void DrawAddScreen() {
  DrawAddTitle();
  console::SetColor(console::kScreen);
  ShowEditKeysLine();
  console::SetColor(kForm);
  DrawRecordForm();
}

EditResult EditForm(FieldBuffer& fields, EditMode mode) {
  return EditFields(fields, kFormRow, kFormColumn, mode).Result;
}

// "Correct ? Y/N " until Y; N lets the user correct the fields in
// overwrite mode first, and record becomes what they then hold. Abandoned
// when Esc ends a correction.
Outcome Confirm(FieldBuffer& fields, model::AddressRecord& record, std::int16_t recordNo) {
  for (;;) {
    console::SetColor(kCorrectPrompt);
    console::Locate(console::Place{17, 32});
    console::PrintText("Correct ? Y/N ");
    std::string key = console::WaitKey();
    if (key == "Y" || key == "y") return Outcome::Done;
    if (key != "N" && key != "n") continue;
    console::Locate(console::Place{17, 30});
    console::SetColor(kPromptErased);
    console::PrintLine(std::string(15, ' '));
    console::SetColor(kForm);
    if (EditForm(fields, EditMode::Overwrite) == EditResult::Abandoned) return Outcome::Abandoned;
    record = RecordFromFields(fields, recordNo);
    console::ShowCursor(console::kLineCursor);
  }
}

bool IsDeletedEntry(const model::IndexEntry& e) { return model::IsDeletedKey(e.Key); }

// A new record needs a deleted slot or a record number still free.
bool IsFull(const Database& db) {
  const model::Index& index = db.Files.Index;
  return db.RecordCount() >= model::kMaxRecords && std::none_of(index.begin(), index.end(), IsDeletedEntry);
}

}  // namespace

Outcome AddRecord(Database& db) {
  // Whether the file is full is judged on the index as the files hold it,
  // with what other users added or deleted.
  const bool fresh = model::LookAtDatabase(db.Files);
  if (!fresh || IsFull(db)) {
    // Said before the form, so that nothing is typed in vain.
    DrawAddTitle();
    ShowStatusNotice(fresh ? "The address file is full (32767 names)" : model::kBusyMessage);
    return Outcome::Done;
  }
  DrawAddScreen();
  FieldBuffer fields = FieldsOf(model::AddressRecord{});
  auto nextRecordNo = static_cast<std::int16_t>(db.RecordCount() + 1);
  if (EditForm(fields, EditMode::Insert) == EditResult::Abandoned) return Outcome::Abandoned;
  model::AddressRecord record = RecordFromFields(fields, nextRecordNo);
  if (Confirm(fields, record, nextRecordNo) == Outcome::Abandoned) return Outcome::Abandoned;
  // The duplicate test and the slot are taken on the index as the files
  // hold it now, under the lock, so what other users added meanwhile counts.
  const model::ChangeResult result = AddShared(db.Files, record);
  if (result == model::ChangeResult::Duplicate) {
    console::Locate(console::Place{20, 25});
    console::PrintText("That name is already on file");
    console::Beep();
    WaitAnyKey();
  } else {
    ShowChangeNotice(result);
  }
  return Outcome::Done;
}

}  // namespace kelto::keltoadr
