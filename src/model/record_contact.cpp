#include "model/record_contact.hpp"

#include <string_view>
#include <utility>

#include "model/locality_line.hpp"
#include "text/from_cp437.hpp"

namespace kelto::model {

namespace {

std::string FieldText(std::string_view field) {
  const std::size_t end = field.find_last_not_of(' ');
  return text::Cp437TextToUtf8(field.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

Contact ContactFromRecord(const AddressRecord& record) {
  Contact person;
  std::string_view lastName = record.LastName;
  if (IsDeleted(record)) lastName.remove_prefix(1);
  person.Name.Given = FieldText(record.FirstName);
  person.Name.Family = FieldText(lastName);
  PostalAddress address;
  if (std::string street = FieldText(record.Street); !street.empty()) address.StreetLines.push_back(street);
  LocalityParts locality = ParseCityStateZip(FieldText(record.CityStateZip));
  address.Locality = std::move(locality.Locality);
  address.Region = std::move(locality.Region);
  address.PostalCode = std::move(locality.PostalCode);
  if (!address.StreetLines.empty() || !address.Locality.empty() || !address.PostalCode.empty())
    person.Addresses.push_back(std::move(address));
  return person;
}

}  // namespace kelto::model
