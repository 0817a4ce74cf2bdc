#include "keltoadr/print_record.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/address_label.hpp"

namespace kelto::addr {

namespace {

void SendLabel(const AddressRecord& record) {
  for (std::string_view line : AddressLabelLines(record)) PrinterLine(line);
}

}  // namespace

void PrintSelectedRecord(const ChosenRecord& chosen) {
  SetColor(kScreen);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(Place{3, 25}, kPrintTitle, "Print Selected Record to Label");
  // A printer that fails ends the printout (the console closes the channel
  // on a failed write) and the Failure takes the program back to the menu.
  OpenPrinter("LPT1:");
  NamePrintout("label");
  SendLabel(chosen.Record);
  Pause();
  ClosePrinter();
}

}  // namespace kelto::addr
