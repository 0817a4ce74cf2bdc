/*
 * Builds a Contact from one record's padded fields. Each passes through RecordFieldText, which
 * cuts the padding before converting to UTF-8; the city line is split after that.
 */
#include "model/record_contact.hpp"

#include <string_view>
#include <utility>

#include "model/locality_line.hpp"
#include "text/from_cp437.hpp"

namespace kelto::model {

std::string RecordFieldText(std::string_view field) {
  // Blanks at the end go, leading ones stay: "Oak St  " has its last non-blank at 5, so 6 bytes
  // are kept. An empty or all-blank field gives npos and so no bytes.
  const std::size_t end = field.find_last_not_of(' ');
  return text::Cp437TextToUtf8(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

std::string LastNameText(const AddressRecord& record) {
  std::string_view lastName = record.LastName;
  if (IsDeleted(record)) lastName.remove_prefix(1);
  return RecordFieldText(lastName);
}

Contact ContactFromRecord(const AddressRecord& record) {
  Contact person;
  person.Name.Given = RecordFieldText(record.FirstName);
  person.Name.Family = LastNameText(record);
  PostalAddress address;
  if (std::string street = RecordFieldText(record.Street); !street.empty()) address.StreetLines.push_back(street);
  LocalityParts locality = ParseCityStateZip(RecordFieldText(record.CityStateZip));
  address.Locality = std::move(locality.Locality);
  address.Region = std::move(locality.Region);
  address.PostalCode = std::move(locality.PostalCode);
  // Without a street, locality or postal code the contact gets no address rather than an empty
  // one.
  if (!address.StreetLines.empty() || !address.Locality.empty() || !address.PostalCode.empty())
    person.Addresses.push_back(std::move(address));
  return person;
}

}  // namespace kelto::model
