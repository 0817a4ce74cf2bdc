/*
 * Maps CSV columns to the fields of a Person. ColumnsFromHeader looks up the header's cells in
 * kColumns and notes their indexes in a CsvColumns; DefaultColumns supplies fixed indexes for a
 * file without a header. PersonFromRow then applies the CsvColumns to a row, so the header is
 * interpreted once and not again for the rows. The order of Group carries meaning: it is both the
 * index into addresses and the order in which a row's addresses are tried.
 */
#include "interchange/csv_columns.hpp"

#include <tuple>

#include "interchange/person_builder.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

enum class Role { First, Last, FullName, Street, City, State, Zip };

// Address groups in order of preference.
enum Group { kPlain, kHome, kGoogle, kWork, kOther, kGroups };

struct Column {
  const char* name;  // as the exports write it
  Role role;
  Group group;
};

// The group decides which address a column belongs to, so the columns of one address must share
// it. KnownColumnNames lists the names in this order.
constexpr Column kColumns[] = {
    {"First Name", Role::First, kPlain},
    {"Given Name", Role::First, kPlain},
    {"First", Role::First, kPlain},
    {"Forename", Role::First, kPlain},
    {"Last Name", Role::Last, kPlain},
    {"Family Name", Role::Last, kPlain},
    {"Surname", Role::Last, kPlain},
    {"Last", Role::Last, kPlain},
    {"Name", Role::FullName, kPlain},
    {"Display Name", Role::FullName, kPlain},
    {"Full Name", Role::FullName, kPlain},
    {"Street", Role::Street, kPlain},
    {"Address", Role::Street, kPlain},
    {"Address 1", Role::Street, kPlain},
    {"Street Address", Role::Street, kPlain},
    {"Address Line 1", Role::Street, kPlain},
    {"City", Role::City, kPlain},
    {"Town", Role::City, kPlain},
    {"State", Role::State, kPlain},
    {"Region", Role::State, kPlain},
    {"Province", Role::State, kPlain},
    {"Zip", Role::Zip, kPlain},
    {"ZIP Code", Role::Zip, kPlain},
    {"Postal Code", Role::Zip, kPlain},
    {"Postcode", Role::Zip, kPlain},
    {"Home Street", Role::Street, kHome},
    {"Home Address", Role::Street, kHome},
    {"Home City", Role::City, kHome},
    {"Home State", Role::State, kHome},
    {"Home Postal Code", Role::Zip, kHome},
    {"Home ZipCode", Role::Zip, kHome},
    {"Address 1 - Street", Role::Street, kGoogle},
    {"Address 1 - City", Role::City, kGoogle},
    {"Address 1 - Region", Role::State, kGoogle},
    {"Address 1 - Postal Code", Role::Zip, kGoogle},
    {"Business Street", Role::Street, kWork},
    {"Business City", Role::City, kWork},
    {"Business State", Role::State, kWork},
    {"Business Postal Code", Role::Zip, kWork},
    {"Work Address", Role::Street, kWork},
    {"Work City", Role::City, kWork},
    {"Work State", Role::State, kWork},
    {"Work ZipCode", Role::Zip, kWork},
    {"Other Street", Role::Street, kOther},
    {"Other City", Role::City, kOther},
    {"Other State", Role::State, kOther},
    {"Other Postal Code", Role::Zip, kOther},
};

// Letters and digits only, in lower case.
std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name) {
    const char lower = text::AsciiLowerChar(c);
    // Bytes beyond ASCII are dropped as well, so "Prénom" compares as "prnom".
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9')) out.push_back(lower);
  }
  return out;
}

const Column* Known(std::string_view header) {
  std::string name = Normalised(header);
  for (const Column& column : kColumns) {
    // Both sides are normalised, so the table can keep the names as the exports spell them. A
    // header cell without letters or digits becomes empty and matches nothing.
    if (Normalised(column.name) == name) return &column;
  }
  return nullptr;
}

// Needs addresses to hold kGroups entries already. The pointer goes into columns and is valid
// until addresses is resized; the name roles leave the group aside.
std::optional<std::size_t>* Slot(CsvColumns& columns, const Column& column) {
  AddressColumns& address = columns.addresses[column.group];
  switch (column.role) {
    case Role::First: return &columns.first;
    case Role::Last: return &columns.last;
    case Role::FullName: return &columns.fullName;
    case Role::Street: return &address.street;
    case Role::City: return &address.city;
    case Role::State: return &address.state;
    case Role::Zip: break;
  }
  return &address.zip;
}

std::string_view Cell(const std::vector<std::string>& row, std::optional<std::size_t> column) {
  // A row may be shorter than the header, so a column past its end reads as empty, like one the
  // file lacks. The view points into row.
  return column && *column < row.size() ? std::string_view(row[*column]) : std::string_view();
}

bool HoldsAnything(const AddressColumns& a, const std::vector<std::string>& row) {
  for (auto column : {a.street, a.city, a.state, a.zip}) {
    // A cell of blanks alone counts as empty, so it cannot keep a later address from being used.
    if (!text::Trim(Cell(row, column), text::kBlanksAndBreaks).empty()) return true;
  }
  return false;
}

}  // namespace

std::optional<CsvColumns> ColumnsFromHeader(const std::vector<std::string>& header) {
  CsvColumns columns;
  // One entry for each group, at the index Slot uses; a group the header does not name stays
  // without columns, and HoldsAnything passes it over.
  columns.addresses.resize(kGroups);
  bool any = false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    const Column* column = Known(header[i]);
    if (!column) continue;
    std::optional<std::size_t>* slot = Slot(columns, *column);
    if (!*slot) *slot = i;  // the first column of a name wins
    any = true;
  }
  // A single known name is enough to make the row a header; unknown cells beside it are ignored.
  if (!any) return std::nullopt;
  return columns;
}

CsvColumns DefaultColumns() {
  CsvColumns columns;
  columns.first = 0;
  columns.last = 1;
  // In the order street, city, state, zip. Just this one address is present, which works because
  // PersonFromRow walks the list and does not index it by Group.
  columns.addresses.push_back({2, 3, std::nullopt, std::nullopt});
  return columns;
}

Person PersonFromRow(const CsvColumns& columns, const std::vector<std::string>& row) {
  Person person;
  person.FirstName = Cell(row, columns.first);
  person.LastName = Cell(row, columns.last);
  // The full name serves only when both parts are blank: a row with a last name alone keeps it,
  // and its full name cell is not used.
  if (text::Trim(person.FirstName, text::kBlanksAndBreaks).empty() &&
      text::Trim(person.LastName, text::kBlanksAndBreaks).empty()) {
    std::tie(person.FirstName, person.LastName) = SplitFullName(Cell(row, columns.fullName));
  }
  for (const AddressColumns& a : columns.addresses) {
    // An address is taken whole and never mixed with another: with the home cells blank and a work
    // city of "Boston", the work columns fill both fields. A preferred group that holds just a zip
    // still wins, and the street is then empty.
    if (!HoldsAnything(a, row)) continue;
    person.Street = Cell(row, a.street);
    person.CityStateZip = JoinWithBlanks({Cell(row, a.city), Cell(row, a.state), Cell(row, a.zip)});
    break;
  }
  return person;
}

std::string KnownColumnNames() {
  std::string names;
  for (const Column& column : kColumns) {
    if (!names.empty()) names += ", ";
    names += column.name;
  }
  return names;
}

}  // namespace kelto::interchange
