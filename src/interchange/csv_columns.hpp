#pragma once
// Which column of a CSV file holds what, from its header row. Column names
// compare with case, blanks and punctuation ignored ("Address 1 - Street"
// is address1street). Known: this program's own export, Google Contacts,
// Outlook and Thunderbird, and the plain names (first/given name,
// last/family name/surname, street/address, city, state/region, zip/postal
// code, and name/display name for a whole name).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/person.hpp"

namespace kelto::interchange {

// One address of a row: the column of each part, or nothing.
struct AddressColumns {
  std::optional<std::size_t> street, city, state, zip;
};

struct CsvColumns {
  std::optional<std::size_t> first, last, fullName;
  // In order of preference (plain, home, Google's first, work, other): a
  // row takes the first that holds anything.
  std::vector<AddressColumns> addresses;
};

// The columns a header row names; nothing when it names none of them, and
// the row is data.
std::optional<CsvColumns> ColumnsFromHeader(const std::vector<std::string>& header);

// A file without a header: first, last, street, city.
CsvColumns DefaultColumns();

// What a row says of its person, UTF-8 as read.
Person PersonFromRow(const CsvColumns& columns, const std::vector<std::string>& row);

// The names the reader knows, for the help text: "First Name, Given Name, ...".
std::string KnownColumnNames();

}  // namespace kelto::interchange
