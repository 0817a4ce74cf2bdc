#pragma once
// The contact a record of names.dat gives on its own, before anything else
// is known of the person: FirstName to the given name, LastName to the
// family name, Street to the one street line, CityStateZip whole to the
// locality, each trimmed and in UTF-8. A deleted record's contact has its
// family name without the delete mark.

#include "model/address_record.hpp"
#include "model/contact.hpp"

namespace kelto::model {

Contact ContactFromRecord(const AddressRecord& record);

}  // namespace kelto::model
