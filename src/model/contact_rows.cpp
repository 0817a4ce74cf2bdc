#include "model/contact_rows.hpp"

#include <cstring>
#include <string>
#include <vector>

#include "system/failure.hpp"

namespace kelto::model {

namespace {

// The text columns of the contact row, in the order of the table after
// slot, record and deleted: the name's parts, then the rest.
constexpr std::string ContactName::*kNameColumns[] = {&ContactName::Prefix,     &ContactName::Given,
                                                      &ContactName::Additional, &ContactName::Family,
                                                      &ContactName::Suffix,     &ContactName::Formatted};
constexpr std::string Contact::*kContactColumns[] = {&Contact::Uid,   &Contact::Nickname, &Contact::Organization,
                                                     &Contact::Title, &Contact::Birthday, &Contact::Note};
constexpr int kFirstTextParameter = 4;  // of kInsertContact
constexpr int kFirstTextColumn = 2;     // of kSelectContact

// The lists of typed values and the field name their rows carry.
struct TypedField {
  const char* Name;
  std::vector<TypedValue> Contact::*List;
};
constexpr TypedField kTypedFields[] = {{"tel", &Contact::Phones}, {"email", &Contact::Emails}, {"url", &Contact::Urls}};
constexpr const char* kAddressField = "adr";

constexpr const char* kInsertContact =
    "INSERT INTO contact (slot, record, deleted, prefix, given, additional, family, suffix, formatted, uid, "
    "nickname, organization, title, birthday, note) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kInsertAddress =
    "INSERT INTO address (slot, item, locality, region, postal_code, country, country_code) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";
constexpr const char* kInsertStreetLine = "INSERT INTO street_line (slot, item, line, text) VALUES (?, ?, ?, ?)";
constexpr const char* kInsertTypedValue = "INSERT INTO typed_value (slot, field, item, value) VALUES (?, ?, ?, ?)";
constexpr const char* kInsertKind = "INSERT INTO kind (slot, field, item, position, kind) VALUES (?, ?, ?, ?, ?)";
constexpr const char* kInsertOther = "INSERT INTO other_property (slot, position, line) VALUES (?, ?, ?)";

constexpr const char* kSelectContact =
    "SELECT record, deleted, prefix, given, additional, family, suffix, formatted, uid, nickname, organization, "
    "title, birthday, note FROM contact WHERE slot = ?";
constexpr const char* kSelectAddresses =
    "SELECT locality, region, postal_code, country, country_code FROM address WHERE slot = ? ORDER BY item";
constexpr const char* kSelectStreetLines = "SELECT item, text FROM street_line WHERE slot = ? ORDER BY item, line";
constexpr const char* kSelectTypedValues = "SELECT value FROM typed_value WHERE slot = ? AND field = ? ORDER BY item";
constexpr const char* kSelectKinds = "SELECT item, kind FROM kind WHERE slot = ? AND field = ? ORDER BY item, position";
constexpr const char* kSelectOthers = "SELECT line FROM other_property WHERE slot = ? ORDER BY position";

void InsertKinds(SqlConnection& db, int slot, const char* field, std::size_t item,
                 const std::vector<std::string>& kinds) {
  for (std::size_t position = 0; position < kinds.size(); ++position)
    db.Prepare(kInsertKind)
        .Bind(1, slot)
        .Bind(2, field)
        .Bind(3, static_cast<std::int64_t>(item))
        .Bind(4, static_cast<std::int64_t>(position))
        .Bind(5, kinds[position])
        .Run();
}

void InsertAddresses(SqlConnection& db, int slot, const std::vector<PostalAddress>& addresses) {
  for (std::size_t item = 0; item < addresses.size(); ++item) {
    const PostalAddress& address = addresses[item];
    const auto at = static_cast<std::int64_t>(item);
    db.Prepare(kInsertAddress)
        .Bind(1, slot)
        .Bind(2, at)
        .Bind(3, address.Locality)
        .Bind(4, address.Region)
        .Bind(5, address.PostalCode)
        .Bind(6, address.Country)
        .Bind(7, address.CountryCode)
        .Run();
    for (std::size_t line = 0; line < address.StreetLines.size(); ++line)
      db.Prepare(kInsertStreetLine)
          .Bind(1, slot)
          .Bind(2, at)
          .Bind(3, static_cast<std::int64_t>(line))
          .Bind(4, address.StreetLines[line])
          .Run();
    InsertKinds(db, slot, kAddressField, item, address.Kinds);
  }
}

void InsertTypedValues(SqlConnection& db, int slot, const Contact& person) {
  for (const TypedField& field : kTypedFields) {
    const std::vector<TypedValue>& values = person.*field.List;
    for (std::size_t item = 0; item < values.size(); ++item) {
      db.Prepare(kInsertTypedValue)
          .Bind(1, slot)
          .Bind(2, field.Name)
          .Bind(3, static_cast<std::int64_t>(item))
          .Bind(4, values[item].Value)
          .Run();
      InsertKinds(db, slot, field.Name, item, values[item].Kinds);
    }
  }
}

// Calls add(item, kind) for the kinds of field's items, in order.
template <typename Add>
void ReadKinds(SqlConnection& db, int slot, const char* field, Add&& add) {
  SqlQuery kinds = db.Prepare(kSelectKinds);
  kinds.Bind(1, slot).Bind(2, field);
  while (kinds.Step()) add(static_cast<std::size_t>(kinds.Int(0)), kinds.Text(1));
}

// A kind or a street line of an item the list does not have is a damaged
// store: it is dropped rather than allowed to grow the list.
template <typename Item>
Item* ItemAt(std::vector<Item>& list, std::size_t item) {
  return item < list.size() ? &list[item] : nullptr;
}

void ReadAddresses(SqlConnection& db, int slot, std::vector<PostalAddress>& addresses) {
  SqlQuery rows = db.Prepare(kSelectAddresses);
  rows.Bind(1, slot);
  while (rows.Step())
    addresses.push_back({{}, rows.Text(0), rows.Text(1), rows.Text(2), rows.Text(3), rows.Text(4), {}});
  SqlQuery lines = db.Prepare(kSelectStreetLines);
  lines.Bind(1, slot);
  while (lines.Step())
    if (PostalAddress* address = ItemAt(addresses, static_cast<std::size_t>(lines.Int(0))))
      address->StreetLines.push_back(lines.Text(1));
  ReadKinds(db, slot, kAddressField, [&](std::size_t item, std::string kind) {
    if (PostalAddress* address = ItemAt(addresses, item)) address->Kinds.push_back(std::move(kind));
  });
}

void ReadTypedValues(SqlConnection& db, int slot, Contact& person) {
  for (const TypedField& field : kTypedFields) {
    std::vector<TypedValue>& values = person.*field.List;
    SqlQuery rows = db.Prepare(kSelectTypedValues);
    rows.Bind(1, slot).Bind(2, field.Name);
    while (rows.Step()) values.push_back({rows.Text(0), {}});
    ReadKinds(db, slot, field.Name, [&](std::size_t item, std::string kind) {
      if (TypedValue* value = ItemAt(values, item)) value->Kinds.push_back(std::move(kind));
    });
  }
}

// The contact row's columns into stored. The schema holds the record to
// its size; another size is a store damaged outside this program.
void ReadContactRow(const SqlQuery& row, StoredContact& stored) {
  const std::string record = row.Blob(0);
  if (record.size() != kRecordSize) throw sys::Failure("The contact store is damaged", "ContactStore");
  std::memcpy(stored.Record.data(), record.data(), kRecordSize);
  stored.Deleted = row.Int(1) != 0;
  int column = kFirstTextColumn;
  for (auto part : kNameColumns) stored.Person.Name.*part = row.Text(column++);
  for (auto text : kContactColumns) stored.Person.*text = row.Text(column++);
}

}  // namespace

void InsertContactRows(SqlConnection& db, int slot, const StoredContact& stored) {
  const Contact& person = stored.Person;
  SqlQuery row = db.Prepare(kInsertContact);
  row.Bind(1, slot)
      .BindBlob(2, std::string_view(stored.Record.data(), stored.Record.size()))
      .Bind(3, stored.Deleted ? 1 : 0);
  int parameter = kFirstTextParameter;
  for (auto part : kNameColumns) row.Bind(parameter++, person.Name.*part);
  for (auto text : kContactColumns) row.Bind(parameter++, person.*text);
  row.Run();
  InsertAddresses(db, slot, person.Addresses);
  InsertTypedValues(db, slot, person);
  for (std::size_t position = 0; position < person.OtherProperties.size(); ++position)
    db.Prepare(kInsertOther)
        .Bind(1, slot)
        .Bind(2, static_cast<std::int64_t>(position))
        .Bind(3, person.OtherProperties[position])
        .Run();
}

std::optional<StoredContact> ReadContactRows(SqlConnection& db, int slot) {
  StoredContact stored;
  {
    SqlQuery row = db.Prepare(kSelectContact);
    row.Bind(1, slot);
    if (!row.Step()) return std::nullopt;
    ReadContactRow(row, stored);
  }
  ReadAddresses(db, slot, stored.Person.Addresses);
  ReadTypedValues(db, slot, stored.Person);
  SqlQuery others = db.Prepare(kSelectOthers);
  others.Bind(1, slot);
  while (others.Step()) stored.Person.OtherProperties.push_back(others.Text(0));
  return stored;
}

}  // namespace kelto::model
