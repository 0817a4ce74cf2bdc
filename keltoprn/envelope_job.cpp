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
#include "keltoprn/palette.hpp"

namespace kelto::label {
namespace {

struct Field {
  Place entry;
  const char* caption;   // 16 characters, ending in column 20
  const char* redField;  // drawn before the field is read
  Place preview;
};

// The ZIP's hyphen is only drawn: typing writes over the field and the ZIP
// holds exactly what was typed.
constexpr std::array<Field, 4> kFields = {{
    {{10, 22}, "           NAME:", "                        ", {6, 41}},
    {{12, 22}, " STREET ADDRESS:", "                        ", {7, 41}},
    {{14, 22}, " CITY AND STATE:", "                        ", {8, 41}},
    {{16, 36}, "            ZIP:", "     -    ", {9, 50}},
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
  PrintAt(Place{7, 17}, kScreen, "THIS OPTION ALLOWS YOU TO PRINT   ADDRESS LABEL", LineEnd::NewLine);
  PrintAt(Place{7, 49}, kLabelCount, "1", LineEnd::NewLine);
  for (const Field& f : kFields) PrintAt(Place{f.entry.row, 5}, kScreen, f.caption, LineEnd::NewLine);
  Address address;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const Field& f = kFields[i];
    PrintAt(f.entry, kField, f.redField, LineEnd::NewLine);
    SetColor(kScreen);
    Locate(f.entry);
    address[i] = LineInput();
  }
  return address;
}

void ShowPreview(const Address& address) {
  ClearScreen();
  SetColor(kLabelStock);
  for (std::size_t i = 0; i < kEnvelope.size(); ++i) {
    Locate(Place{2 + static_cast<int>(i), 25});
    PrintText(kEnvelope[i]);
  }
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    Locate(kFields[i].preview);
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
