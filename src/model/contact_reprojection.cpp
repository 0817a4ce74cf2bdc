#include "model/contact_reprojection.hpp"

#include <string>
#include <string_view>

#include "model/locality_line.hpp"
#include "model/record_contact.hpp"
#include "text/ascii.hpp"

namespace kelto::model {
namespace {

bool Filled(const std::string& part) { return !text::Trim(part).empty(); }

// The part of the contact LastName was projected from.
std::string& LastNameSource(Contact& person) {
  ContactName& name = person.Name;
  if (Filled(name.Family)) return name.Family;
  if (Filled(name.Given)) return name.Given;
  if (Filled(person.Organization)) return person.Organization;
  if (Filled(name.Formatted)) return name.Formatted;
  return name.Family;
}

PostalAddress& FirstAddress(Contact& person) {
  if (person.Addresses.empty()) person.Addresses.emplace_back();
  return person.Addresses.front();
}

void ReplaceStreet(Contact& person, const std::string& street) {
  PostalAddress& address = FirstAddress(person);
  address.StreetLines.clear();
  if (!street.empty()) address.StreetLines.push_back(street);
}

void ReplaceLocality(Contact& person, const std::string& line) {
  PostalAddress& address = FirstAddress(person);
  LocalityParts parts = ParseCityStateZip(line);
  address.Locality = std::move(parts.Locality);
  address.Region = std::move(parts.Region);
  address.PostalCode = std::move(parts.PostalCode);
}

// A delete writes its mark over LastName's first byte and changes no text:
// the name is the same when the rest of it is.
bool SameLastName(const AddressRecord& before, const AddressRecord& now) {
  if (IsDeleted(before) == IsDeleted(now)) return before.LastName == now.LastName;
  return std::string_view(before.LastName).substr(1) == std::string_view(now.LastName).substr(1);
}

}  // namespace

Contact ReprojectChangedFields(const Contact& old, const AddressRecord& before, const AddressRecord& now) {
  Contact person = old;
  const bool lastNameChanged = !SameLastName(before, now);
  const bool renamed = lastNameChanged || now.FirstName != before.FirstName;
  // A whole name written before the change would go out unchanged with it.
  if (renamed && &LastNameSource(person) != &person.Name.Formatted) person.Name.Formatted.clear();
  // LastName first: a one-name contact's source may be the given name,
  // which a changed FirstName then fills as well.
  if (lastNameChanged) LastNameSource(person) = LastNameText(now);
  if (now.FirstName != before.FirstName) person.Name.Given = RecordFieldText(now.FirstName);
  if (now.Street != before.Street) ReplaceStreet(person, RecordFieldText(now.Street));
  if (now.CityStateZip != before.CityStateZip) ReplaceLocality(person, RecordFieldText(now.CityStateZip));
  return person;
}

}  // namespace kelto::model
