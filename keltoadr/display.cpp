#include "keltoadr/display.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::keltoadr {

void DisplayRecord(const ChosenRecord& chosen) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawHeading();
  DrawTitleBox(console::Place{3, 31}, kDisplayTitle, "Displaying Records");
  ClearStatusLine();
  console::Locate(console::Place{25, 27});
  console::PrintText("PRESS ANY KEY TO CONTINUE");
  console::SetColor(kForm);
  DrawRecordForm();
  // At full width, so a field of blanks shows as an empty cyan stretch.
  ShowRecordFields(chosen.Record, true);
  WaitAnyKey();
}

}  // namespace kelto::keltoadr
