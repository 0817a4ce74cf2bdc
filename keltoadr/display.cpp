#include "keltoadr/display.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

void DisplayRecord(const ChosenRecord& chosen) {
  SetColor(kScreen);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(Place{3, 31}, kDisplayTitle, "Displaying Records");
  ClearStatusLine();
  Locate(Place{25, 27});
  PrintText("PRESS ANY KEY TO CONTINUE");
  SetColor(kForm);
  DrawRecordForm();
  // At full width, so a field of blanks shows as an empty cyan stretch.
  ShowRecordFields(chosen.Record, true);
  WaitAnyKey();
}

}  // namespace kelto::addr
