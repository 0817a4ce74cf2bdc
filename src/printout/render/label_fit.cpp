/*
 * Turns text lines into sized font runs for one label, giving up type size before text. FitLabel
 * trims blanks, settles one pitch for the whole label and drops lines that do not fit; FitLine
 * then sizes or cuts each remaining line by itself. Both append to the label's shortfalls, so a
 * message about height comes before those about single lines.
 */
#include "printout/render/label_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kelto::printout::render {
namespace {

std::string_view WithoutTrailingBlanks(std::string_view line) {
  std::size_t end = line.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

std::string Joined(const std::vector<FontRun>& runs) {
  std::string text;
  for (const FontRun& run : runs) text += run.text;
  return text;
}

std::string CodePoints(const std::u32string& missing) {
  std::string names;
  for (char32_t ch : missing) {
    char name[16];
    std::snprintf(name, sizeof name, "%sU+%04X", names.empty() ? "" : " ", static_cast<unsigned>(ch));
    names += name;
  }
  return names;
}

// The line at the largest size up to most that fits width; cut at the
// smallest size when even that does not.
FittedLine FitLine(std::string_view text, double most, double width, std::vector<std::string>& shortfalls) {
  ShapedLine shaped = ShapeLine(text);
  if (!shaped.missing.empty())
    shortfalls.push_back("no installed font has " + CodePoints(shaped.missing) + " of " + Quoted(text) + ", left out");
  FittedLine line{std::move(shaped.runs), most};
  double unit = LineWidth(line.runs);
  if (unit * most <= width) return line;
  line.points = std::max(width / unit, kSmallestPoints);
  if (unit * line.points <= width) return line;
  std::size_t count = CharacterCount(line.runs);
  while (count > 0 && LineWidth(FirstCharacters(line.runs, count)) * kSmallestPoints > width) --count;
  line.runs = FirstCharacters(line.runs, count);
  shortfalls.push_back(Quoted(text) + " cut to " + Quoted(Joined(line.runs)) + ", too wide at " +
                       std::to_string(static_cast<int>(kSmallestPoints)) + " points");
  return line;
}

}  // namespace

bool FittedLabel::Inked() const {
  return std::any_of(lines.begin(), lines.end(), [](const FittedLine& l) { return !l.runs.empty(); });
}

FittedLabel FitLabel(const std::vector<std::string>& lines, double width, double height) {
  std::vector<std::string_view> kept(lines.begin(), lines.end());
  for (std::string_view& line : kept) line = WithoutTrailingBlanks(line);
  while (!kept.empty() && kept.back().empty()) kept.pop_back();
  FittedLabel label;
  if (kept.empty()) return label;
  label.pitch = std::min(kLinePitch, height / static_cast<double>(kept.size()));
  if (label.pitch < kSmallestPitch) {
    label.pitch = kSmallestPitch;
    // With 72 points for 12 lines the pitch would be 6, so it becomes 7.2 and room is 10; the last
    // two lines are named and dropped. The small addend keeps rounding from losing a line that
    // fits exactly.
    std::size_t room = static_cast<std::size_t>(std::floor(height / kSmallestPitch + 1e-9));
    std::string left;
    for (std::size_t i = room; i < kept.size(); ++i) left += (left.empty() ? "" : ", ") + Quoted(kept[i]);
    label.shortfalls.push_back(std::to_string(kept.size()) + " lines, " + std::to_string(room) +
                               " fit on the label; left out: " + left);
    kept.resize(room);
  }
  // An empty line inside the text stays as a line without runs, so those below it keep their
  // places.
  for (std::string_view line : kept)
    label.lines.push_back(FitLine(line, label.pitch / kLeading, width, label.shortfalls));
  return label;
}

}  // namespace kelto::printout::render
