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

namespace kelto::keltoprn {
namespace {

struct Field {
  console::Place entry;
  const char* caption;   // 16 characters, ending in column 20
  const char* redField;  // drawn before the field is read
  console::Place preview;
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
    "┌────────────────────────────────────────────┐"_cp437, "│ ░░░░░░░░░                           ┌────┐ │"_cp437,
    "│                                     │░▓▓░│ │"_cp437, "│                                     └────┘ │"_cp437,
    "│                                            │"_cp437, "│                                            │"_cp437,
    "│                                            │"_cp437, "│                                            │"_cp437,
    "│                                            │"_cp437, "└────────────────────────────────────────────┘"_cp437,
};

Address EnterAddress() {
  console::PrintAt(console::Place{7, 17}, console::kScreen, "THIS OPTION ALLOWS YOU TO PRINT   ADDRESS LABEL",
                   console::LineEnd::NewLine);
  console::PrintAt(console::Place{7, 49}, kLabelCount, "1", console::LineEnd::NewLine);
  for (const Field& f : kFields)
    console::PrintAt(console::Place{f.entry.row, 5}, console::kScreen, f.caption, console::LineEnd::NewLine);
  Address address;
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    const Field& f = kFields[i];
    console::PrintAt(f.entry, kField, f.redField, console::LineEnd::NewLine);
    console::SetColor(console::kScreen);
    console::Locate(f.entry);
    address[i] = console::LineInput();
  }
  return address;
}

void ShowPreview(const Address& address) {
  console::ClearScreen();
  console::SetColor(kLabelStock);
  for (std::size_t i = 0; i < kEnvelope.size(); ++i) {
    console::Locate(console::Place{2 + static_cast<int>(i), 25});
    console::PrintText(kEnvelope[i]);
  }
  for (std::size_t i = 0; i < kFields.size(); ++i) {
    console::Locate(kFields[i].preview);
    console::PrintText(address[i]);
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
  console::NamePrintout("envelope");
  console::PrinterLine(kDoubleWidthOn);
  for (std::size_t i = 0; i + 1 < address.size(); ++i) console::PrinterLine(address[i]);
  console::PrinterText(std::string(14, ' '));
  console::PrinterLine(address.back());
  console::PrinterLine(kDoubleWidthOff);
  console::ClosePrinter();
}

}  // namespace

void EnvelopeLabelJob() {
  Address address = FirstAcceptedPass(Pass);
  WaitForAlignment();
  Print(address);
}

}  // namespace kelto::keltoprn
