/*
 * Fits a label to stock in three steps: every line is converted to code page 437, one pitch is
 * chosen for the whole label, and the lines are cut to that pitch's columns. The order matters,
 * since widths are counted in converted bytes, one to a character, and not in UTF-8 bytes. Each
 * loss is reported with the line as it was written.
 */
#include "keltoadr/batch/label_fit.hpp"

#include <algorithm>

#include "printout/escp/printed_stream.hpp"
#include "printout/sheets/label_layout.hpp"
#include "text/to_cp437.hpp"
#include "text/utf8.hpp"

namespace kelto::keltoadr::batch {
namespace {

std::string Quoted(const std::string& line) { return "\"" + line + "\""; }

std::string LineName(std::size_t index) { return "line " + std::to_string(index + 1); }

// The characters the printer has no code for, told once each.
std::string LeftOut(const text::Cp437Text& converted) {
  std::string told;
  for (const text::Cp437Change& change : converted.changes) {
    // Changes of other kinds are passed over: only a character that was dropped is told.
    if (change.kind != text::Cp437Change::Kind::Dropped) continue;
    std::string ch;
    text::AppendUtf8(ch, change.from);
    if (told.find(ch) != std::string::npos) continue;
    told += (told.empty() ? "" : " ") + ch;
  }
  return told;
}

// The widest pitch every printed line fits in, else the narrowest.
const StockPitch& PitchFor(const std::vector<std::string>& lines) {
  std::size_t longest = 0;
  // Lines past the sixth are not printed, so a long one there does not narrow the pitch of the
  // rest.
  for (std::size_t i = 0; i < lines.size() && i < kStockLines; ++i) longest = std::max(longest, lines[i].size());
  // The pitches stand widest first, so the first one that holds the longest line is the widest
  // that does.
  for (const StockPitch& pitch : StockPitches())
    if (longest <= StockColumns(pitch)) return pitch;
  return StockPitches().back();
}

}  // namespace

const std::array<StockPitch, 3>& StockPitches() {
  // Static, because a StockLabel keeps a pointer to one of these entries after FitToStock returns.
  static const std::array<StockPitch, 3> pitches = {{
      {"pica", printout::escp::kPicaWidth, "", ""},
      {"elite", printout::escp::kEliteWidth, "\x1bM", "\x1bP"},
      {"condensed print", printout::escp::kCondensedWidth, "\x0f", "\x12"},
  }};
  return pitches;
}

std::size_t StockColumns(const StockPitch& pitch) {
  // The cast drops a fraction, so a column that would fit only in part is not counted.
  return static_cast<std::size_t>(printout::sheets::StockLineWidth() * printout::escp::kUnitsPerInch / pitch.width);
}

StockLabel FitToStock(const LabelText& label, LabelShortfalls& shortfalls) {
  const std::size_t room = StockColumns(StockPitches().back());
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < label.Lines.size(); ++i) {
    // The pitch is not known until all lines are converted, so the room given is that of the
    // narrowest one.
    text::Cp437Text converted = text::Utf8ToCp437(label.Lines[i], room);
    if (std::string left = LeftOut(converted); !left.empty())
      shortfalls.push_back({label.Who, LineName(i) + " " + Quoted(label.Lines[i]) + ": " + left +
                                           " left out, which code page 437 has not"});
    lines.push_back(std::move(converted.text));
  }
  StockLabel stock{{}, &PitchFor(lines)};
  const std::size_t columns = StockColumns(*stock.pitch);
  for (std::size_t i = 0; i < lines.size() && i < kStockLines; ++i) {
    // This happens only when PitchFor fell back to the narrowest pitch; any other choice already
    // holds all the printed lines.
    if (lines[i].size() > columns)
      shortfalls.push_back({label.Who, LineName(i) + " cut to " + std::to_string(columns) + " of " +
                                           std::to_string(lines[i].size()) + " characters in " +
                                           std::string(stock.pitch->name) + ": " + Quoted(label.Lines[i])});
    // A label of fewer than six lines leaves the remaining entries empty, so the array still has
    // its six.
    stock.lines[i] = lines[i].substr(0, columns);
  }
  if (lines.size() > kStockLines) {
    std::string rest;
    // With eight lines, the seventh and eighth are quoted here in one shortfall.
    for (std::size_t i = kStockLines; i < lines.size(); ++i)
      rest += (rest.empty() ? "" : ", ") + Quoted(label.Lines[i]);
    shortfalls.push_back({label.Who, std::to_string(lines.size()) + " lines, " + std::to_string(kStockLines) +
                                         " fit on a label: left out " + rest});
  }
  return stock;
}

}  // namespace kelto::keltoadr::batch
