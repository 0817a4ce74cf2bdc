/*
 * Finds a country's row in a table built into the program, by code or by name. FindCountryOf tries
 * the sources in turn, and its code lookups go through FindCountryByCode; the pointers returned
 * point into the constant table, so they stay valid throughout the run.
 */
#include "model/postal_format.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "text/ascii.hpp"

namespace kelto::model {
namespace {

constexpr CountryPostalFormat kRows[] = {
#include "postal_format_rows.inc"
};

// Names people write for a country other than its code and English name,
// in capitals: "USA" on a label to the United States is no foreign country.
constexpr std::pair<std::string_view, std::string_view> kOtherNames[] = {
    {"USA", "US"},
    {"U.S.A.", "US"},
    {"U.S.", "US"},
    {"UNITED STATES OF AMERICA", "US"},
    {"UK", "GB"},
    {"U.K.", "GB"},
    {"GREAT BRITAIN", "GB"},
    {"ENGLAND", "GB"},
    {"SCOTLAND", "GB"},
    {"WALES", "GB"},
    {"NORTHERN IRELAND", "GB"},
};

}  // namespace

std::span<const CountryPostalFormat> CountryPostalFormats() { return kRows; }

const CountryPostalFormat* FindCountryByCode(std::string_view code) {
  if (code.size() != 2) return nullptr;
  std::string upper = text::AsciiUpper(code);
  // The binary search needs kRows sorted by Code in ascending order.
  auto it = std::lower_bound(std::begin(kRows), std::end(kRows), upper,
                             [](const CountryPostalFormat& row, const std::string& c) { return row.Code < c; });
  // lower_bound gives the first row not below the code, which may be a later country's, so
  // equality is tested as well.
  return it != std::end(kRows) && it->Code == upper ? &*it : nullptr;
}

const CountryPostalFormat* FindCountryOf(const PostalAddress& address) {
  if (const CountryPostalFormat* row = FindCountryByCode(text::Trim(address.CountryCode, text::kBlanksAndBreaks)))
    return row;
  std::string written = text::AsciiUpper(text::Trim(address.Country, text::kBlanksAndBreaks));
  if (const CountryPostalFormat* row = FindCountryByCode(written)) return row;
  // The rows are in code order, not name order, so names are searched one by one.
  for (const CountryPostalFormat& row : kRows) {
    if (row.EnglishName == written) return &row;
  }
  for (const auto& [name, code] : kOtherNames) {
    if (name == written) return FindCountryByCode(code);
  }
  return nullptr;
}

}  // namespace kelto::model
