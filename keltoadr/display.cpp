#include "keltoadr/display.hpp"

#include "keltoadr/record_form.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

void DisplayRecord(const ChosenRecord& chosen) {
  SetColor(15, 1);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(3, 31, 15, 5, "Displaying Records");
  ClearStatusLine();
  Locate(25, 27);
  PrintText("PRESS ANY KEY TO CONTINUE");
  SetColor(0, 3);
  DrawRecordForm();
  // At full width, so a field of blanks shows as an empty cyan stretch.
  ShowRecordFields(chosen.Record, true);
  WaitAnyKey();
}

}  // namespace kelto::addr
