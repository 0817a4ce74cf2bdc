#include "keltoadr/print_record.hpp"

#include "keltoadr/palette.hpp"
#include "keltoadr/screen_helpers.hpp"
#include "console/console.hpp"
#include "model/address_label.hpp"
#include "printer/printer_failure.hpp"

namespace kelto::keltoadr {

namespace {

constexpr std::size_t kStatusColumns = 80;

void SendLabel(const model::AddressRecord& record) {
  for (std::string_view line : model::AddressLabelLines(record)) console::PrinterLine(line);
}

}  // namespace

void PrintSelectedRecord(const ChosenRecord& chosen) {
  console::SetColor(console::kScreen);
  console::ClearScreen();
  DrawHeading();
  DrawTitleBox(console::Place{3, 25}, kPrintTitle, "Print Selected Record to Label");
  // A printer that fails ends the printout (the console closes the channel
  // on a failed write) and the Failure takes the program back to the menu.
  console::OpenPrinter("LPT1:");
  console::NamePrintout("label");
  try {
    SendLabel(chosen.Record);
    console::Pause();
    console::ClosePrinter();
  } catch (const printer::PrinterFailure& failure) {
    // Row 25 shows a Failure's message alone: this one carries its cause.
    throw sys::Failure(failure.Notice(kStatusColumns), failure.Operation());
  }
}

}  // namespace kelto::keltoadr
