#pragma once
// The contact a record of names.dat gives on its own, before anything else
// is known of the person: FirstName to the given name, LastName to the
// family name, Street to the one street line, CityStateZip to the locality,
// region and postal code where it reads as a locality line (whole to the
// locality otherwise), each trimmed and in UTF-8. A deleted record's contact has its
// family name without the delete mark.

#include <string>
#include <string_view>

#include "model/address_record.hpp"
#include "model/contact.hpp"

namespace kelto::model {

Contact ContactFromRecord(const AddressRecord& record);

// A field's text in UTF-8, its padding left out.
std::string RecordFieldText(std::string_view field);
// LastName's text, without the mark of a deleted record.
std::string LastNameText(const AddressRecord& record);

}  // namespace kelto::model
