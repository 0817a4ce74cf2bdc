#include "interchange/csv_contact_columns.hpp"

#include <algorithm>

#include "interchange/contact_text.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

// Whether c is part of a name as it compares: ASCII letters and digits,
// '#' (the table's number), and every byte of a letter beyond ASCII ("ß",
// "é"); blanks and punctuation are not.
bool Compares(char c) {
  const char lower = text::AsciiLowerChar(c);
  return (lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '#' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// The characters of name that compare, ASCII letters in lower case.
std::string Normalised(std::string_view name) {
  std::string out;
  for (char c : name) {
    if (Compares(c)) out.push_back(text::AsciiLowerChar(c));
  }
  return out;
}

// Whether the table's name compares as normalised, without building its
// normalised form: the table is walked for every name of every record.
bool ComparesAs(std::string_view name, std::string_view normalised) {
  std::size_t at = 0;
  for (char c : name) {
    if (!Compares(c)) continue;
    if (at == normalised.size() || text::AsciiLowerChar(c) != normalised[at]) return false;
    ++at;
  }
  return at == normalised.size();
}

// name with its runs of digits as one '#', and the first run.
std::string Numbered(std::string_view name, std::string& number) {
  std::string out;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') {
      out.push_back(name[i]);
      continue;
    }
    std::size_t end = name.find_first_not_of("0123456789", i);
    if (end == std::string_view::npos) end = name.size();
    if (number.empty()) number = name.substr(i, end - i);
    out.push_back('#');
    i = end - 1;
  }
  return out;
}

struct Match {
  const KnownContactColumn* column = nullptr;
  std::string group;  // the table's, its '#' as the header's number
};

// A name as it is, else with its number as the table's '#'.
Match Find(std::string_view header, ColumnTables tables) {
  std::string name = Normalised(header);
  std::string number;
  std::string numbered = Numbered(name, number);
  for (const auto& table : tables) {
    for (const KnownContactColumn& c : table) {
      if (ComparesAs(c.name, name)) return {&c, std::string(c.group)};
    }
  }
  for (const auto& table : tables) {
    for (const KnownContactColumn& c : table) {
      if (c.name.find('#') == std::string_view::npos || !ComparesAs(c.name, numbered)) continue;
      std::string group(c.group);
      if (std::size_t hash = group.find('#'); hash != std::string::npos) group.replace(hash, 1, number);
      return {&c, group};
    }
  }
  return {};
}

const std::span<const KnownContactColumn> kCsvTables[] = {KnownContactColumns()};

std::vector<std::string> FixedKinds(std::string_view kinds) {
  std::vector<std::string> out;
  for (const std::string& kind : SplitList(kinds, ",")) AddKind(out, kind);
  return out;
}

std::size_t Index(ContactPart part) { return static_cast<std::size_t>(part); }

bool IsAddressPart(ContactPart part) { return part >= ContactPart::Street && part <= ContactPart::AddressKinds; }

ContactAddressColumns& AddressOf(ContactColumns& columns, const Match& m) {
  auto it = std::find_if(columns.addresses.begin(), columns.addresses.end(),
                         [&](const ContactAddressColumns& a) { return a.group == m.group; });
  if (it != columns.addresses.end()) return *it;
  return columns.addresses.emplace_back(ContactAddressColumns{m.group, FixedKinds(m.column->kinds), {}});
}

// A numbered value's columns share one entry; any other column is a value
// of its own.
ValueColumns& ValueOf(ContactColumns& columns, const Match& m, ContactPart part) {
  if (!m.group.empty()) {
    for (ValueColumns& v : columns.values) {
      if (v.group == m.group) {
        if (part != ContactPart::ValueKinds) v.part = part;
        return v;
      }
    }
  }
  return columns.values.emplace_back(ValueColumns{part, m.group, {}, {}, FixedKinds(m.column->kinds)});
}

void Place(ContactColumns& columns, const Match& m, std::size_t index) {
  ContactPart part = m.column->part;
  if (part == ContactPart::BirthYear || part == ContactPart::BirthMonth) {
    (part == ContactPart::BirthYear ? columns.birthYear : columns.birthMonth).push_back(index);
  } else if (Index(part) < kScalarParts) {
    columns.scalars[Index(part)].push_back(index);
  } else if (IsAddressPart(part)) {
    AddressOf(columns, m).parts[Index(part) - Index(ContactPart::Street)].push_back(index);
  } else {
    ValueColumns& v = ValueOf(columns, m, part);
    (part == ContactPart::ValueKinds ? v.kindsColumn : v.value).push_back(index);
  }
}

std::string_view Cell(const std::vector<std::string>& row, const ColumnChoice& choice) {
  for (std::size_t column : choice) {
    if (column < row.size() && !IsBlank(row[column])) return text::Trim(row[column], text::kBlanksAndBreaks);
  }
  return {};
}

// Google writes several kinds as "* Home ::: Work", the star for the
// preferred one.
std::vector<std::string> KindsIn(std::string_view cell, const std::vector<std::string>& fixed) {
  if (cell.empty()) return fixed;
  std::vector<std::string> kinds;
  for (const std::string& kind : SplitList(cell, ":::")) {
    std::string_view k = kind;
    if (!k.empty() && k[0] == '*') {
      AddKind(kinds, "pref");
      k.remove_prefix(1);
    }
    AddKind(kinds, k);
  }
  return kinds;
}

std::optional<model::PostalAddress> AddressFrom(const ContactAddressColumns& a, const std::vector<std::string>& row) {
  auto part = [&](ContactPart p) { return Cell(row, a.parts[Index(p) - Index(ContactPart::Street)]); };
  model::PostalAddress address;
  for (ContactPart p : {ContactPart::Street, ContactPart::Street2, ContactPart::Street3, ContactPart::PoBox}) {
    for (std::string& line : SplitList(part(p), "\n")) address.StreetLines.push_back(std::move(line));
  }
  address.Locality = part(ContactPart::Locality);
  address.Region = part(ContactPart::Region);
  address.PostalCode = part(ContactPart::PostalCode);
  address.Country = part(ContactPart::Country);
  if (address == model::PostalAddress{}) return std::nullopt;
  address.CountryCode = CountryCodeOf(address.Country);
  address.Kinds = KindsIn(part(ContactPart::AddressKinds), a.kinds);
  return address;
}

// The fields of the one-each parts, in ContactPart's order.
std::string& ScalarOf(model::Contact& c, std::size_t i) {
  std::string* fields[] = {
      &c.Name.Prefix, &c.Name.Given,   &c.Name.Additional, &c.Name.Family, &c.Name.Suffix, &c.Name.Formatted,
      &c.Nickname,    &c.Organization, &c.Title,           &c.Birthday,    &c.Note};
  static_assert(std::size(fields) == kScalarParts);
  return *fields[i];
}

// A birthday given as year, month and day, in ISO 8601 ("1979-03-09",
// "--03-09" without a year); "" without a month and a day.
std::string BirthdayOf(std::string_view year, std::string_view month, std::string_view day) {
  if (month.empty() || day.empty()) return {};
  auto two = [](std::string_view digits) {
    return digits.size() == 1 ? "0" + std::string(digits) : std::string(digits);
  };
  return (year.empty() ? std::string("-") : std::string(year)) + "-" + two(month) + "-" + two(day);
}

}  // namespace

std::optional<ContactColumns> ContactColumnsFromHeader(const std::vector<std::string>& header) {
  return ContactColumnsFrom(header, kCsvTables);
}

std::optional<ContactColumns> ContactColumnsFrom(const std::vector<std::string>& header, ColumnTables tables) {
  ContactColumns columns;
  bool any = false;
  for (std::size_t i = 0; i < header.size(); ++i) {
    Match m = Find(header[i], tables);
    if (!m.column) {
      columns.kept.emplace_back(i, header[i]);
      continue;
    }
    Place(columns, m, i);
    any = true;
  }
  if (!any) return std::nullopt;
  // Beside a year and a month, "Birth Day" (which compares as "Birthday")
  // is the day of the month.
  if (!columns.birthYear.empty() || !columns.birthMonth.empty()) {
    columns.birthDay = std::move(columns.scalars[Index(ContactPart::Birthday)]);
    columns.scalars[Index(ContactPart::Birthday)].clear();
  }
  return columns;
}

bool IsKnownColumn(const std::string& name) { return Find(name, kCsvTables).column != nullptr; }

std::string ColumnListNames() {
  return "first, middle, last, prefix, suffix, name, nickname, organization, job title, street, street 2, "
         "po box, city, state, zip, country, phone, mobile, fax, email, url, birthday, notes";
}

model::Contact ContactFromRow(const ContactColumns& columns, const std::vector<std::string>& row) {
  model::Contact c;
  for (std::size_t i = 0; i < kScalarParts; ++i) ScalarOf(c, i) = Cell(row, columns.scalars[i]);
  if (!columns.birthDay.empty()) {
    c.Birthday = BirthdayOf(Cell(row, columns.birthYear), Cell(row, columns.birthMonth), Cell(row, columns.birthDay));
  }
  for (const ContactAddressColumns& a : columns.addresses) {
    if (auto address = AddressFrom(a, row)) c.Addresses.push_back(std::move(*address));
  }
  for (const ValueColumns& v : columns.values) {
    auto& list = v.part == ContactPart::Email ? c.Emails : v.part == ContactPart::Url ? c.Urls : c.Phones;
    std::vector<std::string> kinds = KindsIn(Cell(row, v.kindsColumn), v.kinds);
    for (std::string& value : SplitList(Cell(row, v.value), ":::")) list.push_back({std::move(value), kinds});
  }
  for (const auto& [index, header] : columns.kept) {
    if (index < row.size() && !IsBlank(row[index]))
      c.OtherProperties.push_back(ExtensionProperty(header, text::Trim(row[index], text::kBlanksAndBreaks)));
  }
  return c;
}

}  // namespace kelto::interchange
