#include "model/locality_line.hpp"

// GCC 12 at -O2 warns of std::function members "maybe used uninitialized"
// inside the library's own regex automaton: a known false positive of its
// headers, not of this file, so it is silenced for them alone.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>
#pragma GCC diagnostic pop
#include <vector>

#include "text/ascii.hpp"

namespace kelto::model {
namespace {

const std::string* PartOf(char field, const LocalityParts& parts) {
  switch (field) {
    case 'T': return &parts.Locality;
    case 'S': return &parts.Region;
    case 'z': return &parts.PostalCode;
    default: return nullptr;
  }
}

// One shape a CityStateZip can have: the pattern of the whole line and the
// group each part is in (0: not in this shape).
struct Shape {
  std::regex pattern;
  int locality, region, postalCode;
};

std::vector<Shape> MakeShapes() {
  // Postal codes written after the town: US ZIP (and ZIP+4), Australia's
  // four digits, Canada's A1A 1A1; the United Kingdom's outward and inward
  // codes and Ireland's Eircode, which need no region before them.
  const std::string zip = R"(\d{5}(?:-\d{4})?|\d{4}|[A-Z]\d[A-Z] ?\d[A-Z]\d)";
  const std::string uk = R"([A-Z]{1,2}\d[A-Z\d]? \d[A-Z]{2})";
  const std::string eircode = R"([AC-FHKNPRTV-Y]\d[\dW] [\dAC-FHKNPRTV-Y]{4})";
  // Written before the town: the Netherlands' 1234 AB, Sweden's 123 45,
  // Poland's 12-345, the four and five digits of most of Europe, each
  // perhaps with the old country prefix ("D-10115").
  const std::string first = R"((?:[A-Z]{1,2}-)?(?:\d{4} ?[A-Z]{2}(?= )|\d{3} \d{2}|\d{2}-\d{3}|\d{4,5}))";
  return {
      {std::regex("(.+?),? ([A-Z]{2,3}) (" + zip + ")"), 1, 2, 3},        // Springfield IL 62701
      {std::regex(R"((.+?) ?- ?([A-Z]{2}),? (\d{5}-?\d{3}))"), 1, 2, 3},  // Brasília - DF 70002-900
      {std::regex(R"((.+), (.+) (\d{3}-\d{4}))"), 1, 2, 3},               // Chiyoda-ku, Tokyo 100-8994
      {std::regex("(.+?),? (" + uk + "|" + eircode + ")"), 1, 0, 2},      // London SW1A 1AA
      {std::regex("(" + first + ") (.+)"), 2, 0, 1},                      // 10115 Berlin
  };
}

const std::vector<Shape>& Shapes() {
  static const std::vector<Shape> shapes = MakeShapes();
  return shapes;
}

// Runs of blanks as one, so that padding and double spaces read alike.
std::string Collapsed(std::string_view line) {
  std::string out;
  for (char c : text::Trim(line, text::kBlanksAndBreaks)) {
    bool blank = c == ' ' || c == '\t';
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

std::string Group(const std::smatch& match, int group) {
  return group ? match[static_cast<std::size_t>(group)].str() : std::string();
}

}  // namespace

std::string FormatLocalityLine(std::string_view form, const LocalityParts& parts) {
  std::string line;
  std::string lead;  // the form's text since the last part
  for (std::size_t i = 0; i < form.size(); ++i) {
    const std::string* part = form[i] == '%' && i + 1 < form.size() ? PartOf(form[i + 1], parts) : nullptr;
    if (!part) {
      lead += form[i];
      continue;
    }
    ++i;
    std::string_view value = text::Trim(*part, text::kBlanksAndBreaks);
    if (!value.empty()) line += (line.empty() ? "" : lead) + std::string(value);
    lead.clear();
  }
  return line;
}

LocalityParts ParseCityStateZip(std::string_view line) {
  std::string collapsed = Collapsed(line);
  std::smatch match;
  for (const Shape& shape : Shapes()) {
    if (!std::regex_match(collapsed, match, shape.pattern)) continue;
    return {Group(match, shape.locality), Group(match, shape.region), Group(match, shape.postalCode)};
  }
  return {collapsed, {}, {}};
}

}  // namespace kelto::model
