// One pass for the three lettering styles that print numbered lines: header
// and copies, line entry, preview and confirmation, the printer-ready screen
// and the printout. The style table holds everything that differs.

#include "keltoprn/lined_jobs.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/console.hpp"
#include "text/cp437_literal.hpp"
#include "keltoprn/job_steps.hpp"
#include "keltoprn/label_jobs.hpp"
#include "keltoprn/palette.hpp"

namespace kelto::keltoprn {

// ½ (171) marks every half inch of the 10-per-inch ruler.
constexpr std::string_view kTenPerInchRuler = "----½----1----½----2----½----3----½----4----½----5"_cp437;

// Each style, a row per step:
//   header:   title, title column, maximum
//   entry:    ruler, line count, row step, field width
//   preview:  outline column, inner width, text column, last outline row
//   printout: mode line before, mode line after, lines per label
const LinedStyle kStandardStyle = {{"S T A N D A R D    S I Z E    L E T T E R I N G", 17, "48"},
                                   {kTenPerInchRuler, 4, 1, 50},
                                   {20, 50, 25, 25},
                                   {{}, {}, 6, "standard label"}};

const LinedStyle kDoubleSizeStyle = {{"D O U B L E - S I Z E      L E T T E R I N G", 18, "24"},
                                     {"----1----2----3----4----5", 4, 2, 25},
                                     {45, 25, 50, 25},
                                     {kDoubleWidthOn, kDoubleWidthOff, 6, "double-size label"}};

// Two whole labels and the top of a third fill rows 1 to 24; row 25 stays
// as the preview's ClearScreen left it.
const LinedStyle kCompressedStyle = {{"  C O M P R E S S E D       L E T T E R I N G  ", 17, "48"},
                                     {kTenPerInchRuler, 8, 1, 50},
                                     {6, 63, 16, 24},
                                     {kCondensedOn, kCondensedOff, 10, "compressed label"}};

namespace {

struct OutlineRow {
  OutlineKind kind;
  std::optional<int> line;  // index of the typed line a side row carries
};

// What preview row `row` (from 1) shows: labels repeat every lineCount + 3
// rows, a strip, a top, one side per line and a bottom.
OutlineRow OutlineAt(int row, int lineCount) {
  int k = (row - 1) % (lineCount + 3);
  if (k == 0) return {OutlineKind::Strip, std::nullopt};
  if (k == 1) return {OutlineKind::Top, std::nullopt};
  if (k == lineCount + 2) return {OutlineKind::Bottom, std::nullopt};
  return {OutlineKind::Side, k - 2};
}

// All outline rows first, then the lines top to bottom: a line longer than
// its label runs over the frame, and past column 80 it goes on as PrintText
// takes it.
void ShowPreview(const LinedStyle::Preview& preview, const std::vector<std::string>& lines) {
  const int lineCount = static_cast<int>(lines.size());
  console::ClearScreen();
  console::SetColor(kLabelStock);
  for (int row = 1; row <= preview.lastRow; ++row)
    DrawLabelOutline(OutlineAt(row, lineCount).kind, row, preview.column, preview.innerWidth);
  for (int row = 1; row <= preview.lastRow; ++row) {
    if (auto line = OutlineAt(row, lineCount).line) {
      console::Locate(console::Place{row, preview.textColumn});
      console::PrintText(lines[static_cast<std::size_t>(*line)]);
    }
  }
}

// What an accepted pass hands to the printout.
struct AcceptedPass {
  std::int16_t copies;
  std::vector<std::string> lines;
};

std::optional<AcceptedPass> Pass(const LinedStyle& style) {
  const auto& [title, titleColumn, maximum] = style.header;
  DrawJobHeader(title, titleColumn, maximum);
  auto copies = AskCopies();
  if (!copies) return std::nullopt;
  const auto& [ruler, lineCount, rowStep, fieldWidth] = style.entry;
  auto lines = EnterLabelLines(lineCount, rowStep, fieldWidth, ruler);
  ShowPreview(style.preview, lines);
  if (!ConfirmPreview(10, kLabelsWillAppear)) return std::nullopt;
  return AcceptedPass{*copies, std::move(lines)};
}

// The mode lines go once around the whole printout, even when a count of 0
// or below leaves them alone.
void Print(const LinedStyle::Printout& format, const AcceptedPass& pass) {
  console::NamePrintout(format.job);
  if (!format.modeOn.empty()) console::PrinterLine(format.modeOn);
  for (int copy = 1; copy <= pass.copies; ++copy) {
    for (const std::string& line : pass.lines) console::PrinterLine(line);
    for (auto n = pass.lines.size(); n < static_cast<std::size_t>(format.linesPerLabel); ++n) console::PrinterLine();
  }
  if (!format.modeOff.empty()) console::PrinterLine(format.modeOff);
  console::ClosePrinter();
}

}  // namespace

void RunLinedJob(const LinedStyle& style) {
  AcceptedPass pass = FirstAcceptedPass([&] { return Pass(style); });
  WaitForAlignment();
  Print(style.printout, pass);
}

void StandardLabelJob() { RunLinedJob(kStandardStyle); }
void DoubleSizeLabelJob() { RunLinedJob(kDoubleSizeStyle); }
void CompressedLabelJob() { RunLinedJob(kCompressedStyle); }

}  // namespace kelto::keltoprn
