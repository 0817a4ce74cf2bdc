/*
 * Prints the label templates that match the user's words as a table of padded columns. ListLayouts
 * sends the table to out and everything else to err, so the table can be piped on its own.
 * FormatTemplateList first makes all rows as text, because a column's width is known only once its
 * longest cell is.
 */
#include "printout/sheets/layout_listing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>

#include "text/ascii.hpp"

namespace kelto::printout::sheets {
namespace {

// The heading and RowOf must both fill this many cells, in the same order.
constexpr std::size_t kColumns = 6;
using Row = std::array<std::string, kColumns>;

const Row kHeading{"LAYOUT", "PAPER", "LABEL", "PER SHEET", "SHAPE", "DESCRIPTION"};

// At most `decimals` places, without trailing zeros: 2.625, 1, 38.1. A half
// rounds up even where the inches' conversion left it a little short.
std::string Number(double value, int decimals) {
  char text[32];
  // An exact half such as 1.25 would otherwise print as 1.2 at one place; the small addition makes
  // it 1.3.
  std::snprintf(text, sizeof text, "%.*f", decimals, value + 1e-9);
  std::string s = text;
  // Zeros are stripped only behind a point, or "10" would become "1". At four places 1 goes from
  // "1.0000" to "1." and then to "1".
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

std::string Size(double width, double height, bool inches) {
  if (inches) return Number(width, 4) + " x " + Number(height, 4) + " in";
  return Number(width * 25.4, 1) + " x " + Number(height * 25.4, 1) + " mm";
}

Row RowOf(const LabelTemplate& t) {
  // A paper given as "Other" does not start with "US", so its own size and its labels' are both in
  // millimetres: 2.625 inches shows as 66.7 mm.
  bool inches = t.paper.starts_with("US");
  std::string paper = t.paper == "Other" ? Size(t.paperWidth, t.paperHeight, false) : t.paper;
  return {t.Name(),     paper,        Size(t.width, t.height, inches), std::to_string(t.LabelsPerSheet()),
          ShapeName(t), t.description};
}

}  // namespace

std::string FormatTemplateList(const std::vector<LabelTemplate>& templates) {
  std::vector<Row> rows{kHeading};
  for (const LabelTemplate& t : templates) rows.push_back(RowOf(t));
  // Starts at zero and grows to the longest cell. The heading is one of the rows, so no column is
  // narrower than its title.
  std::array<std::size_t, kColumns> widths{};
  for (const Row& row : rows)
    for (std::size_t c = 0; c < kColumns; ++c) widths[c] = std::max(widths[c], row[c].size());
  std::string table;
  for (const Row& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < kColumns; ++c) {
      std::string cell = row[c];
      // Under the nine characters of "PER SHEET" a count of 30 gets seven spaces in front.
      if (c == 3)
        cell.insert(0, widths[c] - cell.size(), ' ');  // counts line up on the right
      else if (c + 1 < kColumns)
        cell.resize(widths[c], ' ');
      line += cell + (c + 1 < kColumns ? "  " : "");
    }
    // The last column is not padded, but an empty description would leave the spaces before it at
    // the line's end.
    line.resize(text::TrimEnd(line).size());
    table += line + "\n";
  }
  return table;
}

int ListLayouts(const std::vector<std::string>& words, const TemplateLibrary& library, std::ostream& out,
                std::ostream& err, const std::string& program) {
  if (!library.Installed()) {
    err << program << ": " << library.WhyNotInstalled() << "\n";
    return 1;
  }
  TemplateLibrary::Matches matches = library.Matching(words);
  // Told before the check for matches, so the reasons appear even when nothing is left to list.
  // They do not change the return value.
  for (const std::string& problem : matches.problems) err << program << ": left out: " << problem << "\n";
  if (matches.templates.empty()) {
    std::string typed;
    for (const std::string& w : words) typed += (typed.empty() ? "" : " ") + w;
    err << program << ": no label template matches '" << typed << "'\n";
    return 1;
  }
  out << FormatTemplateList(matches.templates);
  return 0;
}

}  // namespace kelto::printout::sheets
