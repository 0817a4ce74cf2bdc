/*
 * Sorts each label into counting rows by destination country and postal code, and writes the rows
 * out as CSV or as plain text. Add chooses the levels a label counts at and Count finds or makes
 * the row for each. A United States ZIP counts at two levels, so the rows can add up to more than
 * the number of pieces.
 */
#include "keltoadr/batch/label_bundles.hpp"

#include <algorithm>
#include <utility>

#include "keltoadr/batch/label_order.hpp"

namespace kelto::keltoadr::batch {
namespace {

// How many characters of the code, blanks left out, name the district.
struct DistrictRule {
  std::string_view country;
  std::size_t length;
};
constexpr DistrictRule kDistrictRules[] = {{"CA", 3}, {"IE", 3}};
constexpr std::size_t kDistrictLength = 2;

// "SW1A 1AA" -> "SW1A"; written without its space, all but the inward
// code's three characters.
std::string OutwardCode(std::string_view code) {
  // "SW1A1AA" has no space and seven characters, so the first four are kept; a code of three
  // characters or fewer is kept whole.
  std::size_t space = code.find(' ');
  if (space != std::string_view::npos) return std::string(code.substr(0, space));
  return std::string(code.substr(0, code.size() > 3 ? code.size() - 3 : code.size()));
}

std::string DistrictOf(std::string_view country, std::string_view code) {
  // The outward code is taken before SortedCode, which strips the space that marks where it ends.
  if (country == "GB") return SortedCode(OutwardCode(code));
  std::size_t length = kDistrictLength;
  for (const DistrictRule& rule : kDistrictRules) {
    if (rule.country == country) length = rule.length;
  }
  // Blanks go before the cut, so "K1A 0B1" in Canada gives "K1A" and "75 001" in a country without
  // a rule gives "75". A code shorter than the length is kept whole.
  return SortedCode(code).substr(0, length);
}

std::string CsvField(std::string_view text) {
  // Only a field holding a comma, quote or line break needs quoting; inside the quotes each quote
  // is doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

}  // namespace

void BundleTally::Add(const LabelText& label) {
  ++pieces_;
  const std::string_view code = label.PostalCode;
  const std::string_view country = DestinationOf(label.Country, code, home_);
  if (code.empty()) return Count(country, "none", "");
  // A United States address whose code is not a ZIP falls through to the district level, with its
  // first two characters.
  if (country == "US" && IsZipCode(code)) {
    Count(country, "zip3", std::string(code.substr(0, 3)));
    return Count(country, "zip5", std::string(code.substr(0, 5)));
  }
  Count(country, "district", DistrictOf(country, code));
}

void BundleTally::Count(std::string_view country, std::string_view level, std::string code) {
  // The zero bytes keep the three parts apart, so different rows cannot run together into the same
  // key.
  std::string key = std::string(country) + '\0' + std::string(level) + '\0' + code;
  // The size before the push is the position the new row will get; for a key already present it is
  // ignored and the stored position is used. Positions stay good when bundles_ grows, where
  // pointers would not.
  auto [at, added] = found_.try_emplace(std::move(key), bundles_.size());
  if (added) bundles_.push_back({std::string(country), std::string(level), std::move(code), 0});
  ++bundles_[at->second].Pieces;
}

std::string BundleTally::Csv() const {
  std::string csv = "country,level,code,pieces\r\n";
  for (const Bundle& b : bundles_)
    csv += CsvField(b.Country) + "," + b.Level + "," + CsvField(b.Code) + "," + std::to_string(b.Pieces) + "\r\n";
  return csv;
}

std::string BundleTally::Summary() const {
  std::string summary = std::to_string(pieces_) + (pieces_ == 1 ? " piece" : " pieces") + " in postal code order\n";
  for (const Bundle& b : bundles_) {
    summary += "  " + (b.Country.empty() ? std::string("unknown country") : b.Country) + " " + b.Level;
    if (!b.Code.empty()) summary += " " + b.Code;
    summary += ": " + std::to_string(b.Pieces) + "\n";
  }
  return summary;
}

}  // namespace kelto::keltoadr::batch
