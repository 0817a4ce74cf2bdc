/*
 * Turns the characters of an interpreted print stream into runs of text that tests can compare and
 * print. Runs walks the characters in stream order, stretches a run for as long as Continues holds
 * between neighbours, and hands it to Keep, which trims it or drops it when it is all blanks.
 */
#include "printed_runs.hpp"

#include <cmath>
#include <iomanip>

namespace kelto::test {
namespace {

// Positions must meet exactly, so a gap, an overprint or a change of width starts a new run.
bool Continues(const printout::escp::PrintedChar& last, const printout::escp::PrintedChar& next) {
  return next.row == last.row && next.width == last.width && next.x == last.x + last.width;
}

// The run without its blanks at either end, its left moved to match.
void Keep(std::vector<PrintedRun>& runs, const printout::escp::PrintedChar& first, std::string text) {
  std::size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) return;
  text.erase(text.find_last_not_of(' ') + 1);
  // The characters of a run are equally wide, so two leading blanks move the left by two widths.
  runs.push_back({first.row, printout::escp::Inches(first.x + static_cast<int>(lead) * first.width), first.Pitch(),
                  text.substr(lead)});
}

}  // namespace

// The pitch tolerance lets a test write 17.14 for 120/7 characters per inch.
bool PrintedRun::operator==(const PrintedRun& o) const {
  return row == o.row && std::abs(left - o.left) < 1e-6 && std::abs(pitch - o.pitch) < 0.01 && text == o.text;
}

std::ostream& operator<<(std::ostream& os, const PrintedRun& run) {
  return os << "{row " << run.row << ", " << std::setprecision(4) << run.left << " in, " << run.pitch << " cpi, \""
            << run.text << "\"}";
}

std::vector<PrintedRun> Runs(const printout::escp::PrintedStream& printout) {
  std::vector<PrintedRun> runs;
  const auto& chars = printout.chars;
  for (std::size_t start = 0; start < chars.size();) {
    // A run holds at least one character, so the loop moves on even when nothing continues it.
    std::size_t end = start + 1;
    while (end < chars.size() && Continues(chars[end - 1], chars[end])) ++end;
    std::string text;
    for (std::size_t i = start; i < end; ++i) text += static_cast<char>(chars[i].code);
    Keep(runs, chars[start], text);
    start = end;
  }
  return runs;
}

}  // namespace kelto::test
