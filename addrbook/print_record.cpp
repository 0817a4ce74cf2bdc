#include "addrbook/print_record.hpp"

#include "addrbook/screen_helpers.hpp"
#include "console/console.hpp"

namespace kelto::addr {

namespace {

void SendLabel(const AddressRecord& record) {
  for (const std::string* field : {&record.FirstName, &record.LastName, &record.Street, &record.CityStateZip})
    PrinterLine(*field);
  PrinterLine();
  PrinterLine();
}

}  // namespace

void PrintSelectedRecord(Database& db) {
  SetColor(15, 1);
  ClearScreen();
  DrawHeading();
  DrawTitleBox(3, 25, 15, 6, "Print Selected Record to Label");
  OpenPrinter("LPT1:");
  try {
    SendLabel(db.CurrentRecord);
  } catch (const Failure&) {
    // The console closes the channel when a write fails; closing it here as
    // well keeps the rule in this place whatever fails: the next label
    // starts a printout of its own.
    ClosePrinter();
    throw;
  }
  Pause();
  ClosePrinter();
}

}  // namespace kelto::addr
