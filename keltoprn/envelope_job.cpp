// The envelope address label: four captioned fields, a drawing of an
// envelope with the address on it, and exactly one label in double width.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/job_steps.hpp"
#include "keltoprn/label_jobs.hpp"

namespace kelto::label {
namespace {

struct Field {
  int entryRow, entryColumn;
  const char* caption;   // 16 characters, ending in column 20
  const char* redField;  // drawn before the field is read
  int previewRow, previewColumn;
};

// The ZIP's hyphen is only drawn: typing writes over the field and the ZIP
// holds exactly what was typed.
constexpr std::array<Field, 4> kFields = {{
    {10, 22, "           NAME:", "                        ", 6, 41},
    {12, 22, " STREET ADDRESS:", "                        ", 7, 41},
    {14, 22, " CITY AND STATE:", "                        ", 8, 41},
    {16, 36, "            ZIP:", "     -    ", 9, 50},
}};

using Address = std::array<std::string, kFields.size()>;

// Rows 2 to 11 from column 25: the shading at the upper left, the framed
// stamp at the upper right.
constexpr std::array<std::string_view, 10> kEnvelope = {
    "┌────────────────────────────────────────────┐"_cp437,
    "│ ░░░░░░░░░                           ┌────┐ │"_cp437,
    "│                                     │░▓▓░│ │"_cp437,
    "│                                     └────┘ │"_cp437,
    "│                                            │"_cp437,
    "│                                            │"_cp437,
    "│                                            │"_cp437,
    "│                                            │"_cp437,
    "│                                            │"_cp437,
    "└────────────────────────────────────────────┘"_cp437,
};

Address EnterAddress() {
  PrintAt(7, 17, 15, 1, "THIS OPTION ALLOWS YOU TO PRINT   ADDRESS LABEL", LineEnd::NewLine);
  PrintAt(7, 49, 28, 0, "1", LineEnd::NewLine);
  for (const Field& f : kFields) PrintAt(f.entryRow, 5, 15, 1, f.caption, LineEnd::NewLine);
  Address address;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const Field& f = kFields[i];
    PrintAt(f.entryRow, f.entryColumn, 15, 4, f.redField, LineEnd::NewLine);
    SetColor(15, 1);
    Locate(f.entryRow, f.entryColumn);
    address[i] = LineInput();
  }
  return address;
}

void ShowPreview(const Address& address) {
  ClearScreen();
  SetColor(0, 15);
  for (std::size_t i = 0; i < kEnvelope.size(); ++i) {
    Locate(2 + static_cast<int>(i), 25);
    PrintText(kEnvelope[i]);
  }
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    Locate(kFields[i].previewRow, kFields[i].previewColumn);
    PrintText(address[i]);
  }
}

std::optional<Address> Pass() {
  DrawJobHeader("E N V E L O P E    A D D R E S S    K E L T O", 18, "24");
  Address address = EnterAddress();
  ShowPreview(address);
  if (!ConfirmPreview(11, "║ENVELOPE WILL APPEAR.║"_cp437)) return std::nullopt;
  return address;
}

// One label, six lines, no blank lines after it: the ZIP line starts with
// 14 double-width blanks to stand under the city.
void Print(const Address& address) {
  NamePrintout("envelope");
  PrinterLine(kDoubleWidthOn);
  for (std::size_t i = 0; i + 1 < address.size(); ++i) PrinterLine(address[i]);
  PrinterText(std::string(14, ' '));
  PrinterLine(address.back());
  PrinterLine(kDoubleWidthOff);
  ClosePrinter();
}

}  // namespace

void EnvelopeLabelJob() {
  Address address = FirstAcceptedPass(Pass);
  WaitForAlignment();
  Print(address);
}

}  // namespace kelto::label
