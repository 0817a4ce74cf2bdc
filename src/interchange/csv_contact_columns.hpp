#pragma once
// Which column of a CSV file holds which part of a contact, from one table
// of the headers the common exports write, in English, German, French,
// Spanish, Italian, Dutch and Portuguese, and of the short names a column
// list uses ("first,last,street,city"). Names compare with ASCII case,
// blanks and punctuation ignored; numbered groups ("Address 2 - City",
// "Phone 3 - Value") match with any number. Several columns may name one
// part: a row takes the first of them that holds anything, so an empty
// column never shadows a filled one.

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::interchange {

// The parts a column can hold.
enum class ContactPart {
  Prefix,
  Given,
  Additional,
  Family,
  Suffix,
  Formatted,
  Nickname,
  Organization,
  Title,
  Birthday,
  Note,  // one each
  Street,
  Street2,
  Street3,
  PoBox,
  Locality,
  Region,
  PostalCode,
  Country,
  AddressKinds,  // an address
  Phone,
  Email,
  Url,
  ValueKinds,  // listed
  BirthYear,
  BirthMonth,  // beside Birthday, which is then the day of the month
};

inline constexpr std::size_t kScalarParts = 11;
inline constexpr std::size_t kAddressParts = 9;

// Columns naming one part, in the order of the file.
using ColumnChoice = std::vector<std::size_t>;

struct ContactAddressColumns {
  std::string group;                              // "home", "work", "3" (Google's numbered)
  std::vector<std::string> kinds;                 // when no column gives them
  std::array<ColumnChoice, kAddressParts> parts;  // Street ... AddressKinds
};

// One phone, e-mail address or URL: its column, and its kinds' column or
// fixed kinds. A cell may hold several values joined by " ::: ".
struct ValueColumns {
  ContactPart part;  // Phone, Email or Url
  std::string group;
  ColumnChoice value, kindsColumn;
  std::vector<std::string> kinds;
};

struct ContactColumns {
  std::array<ColumnChoice, kScalarParts> scalars;
  std::vector<ContactAddressColumns> addresses;
  std::vector<ValueColumns> values;
  ColumnChoice birthYear, birthMonth, birthDay;
  std::vector<std::pair<std::size_t, std::string>> kept;  // other columns: index and header
};

// One name of the table of columns a format knows, and the part it holds.
struct KnownContactColumn {
  std::string_view name;  // as the files write it; '#' stands for a number
  ContactPart part;
  std::string_view group;  // an address's or a numbered value's; "" for none
  std::string_view kinds;  // fixed kinds, comma separated
};

// The CSV exports' names (csv_contact_table.cpp).
std::span<const KnownContactColumn> KnownContactColumns();

// Tables looked in, in order: the first that knows a name wins.
using ColumnTables = std::span<const std::span<const KnownContactColumn>>;

// The columns a header row names by tables; nothing when it names none.
std::optional<ContactColumns> ContactColumnsFrom(const std::vector<std::string>& header, ColumnTables tables);

// The same by the CSV exports' table.
std::optional<ContactColumns> ContactColumnsFromHeader(const std::vector<std::string>& header);

// Whether name is one of the table's.
bool IsKnownColumn(const std::string& name);

// The short names a column list may use, for the refusal: "first, last, ...".
std::string ColumnListNames();

// A row as the contact it describes.
model::Contact ContactFromRow(const ContactColumns& columns, const std::vector<std::string>& row);

}  // namespace kelto::interchange
