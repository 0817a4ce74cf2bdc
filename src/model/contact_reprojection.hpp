#pragma once
// A contact brought up to its record after the record changed: through the
// screens, or behind the store's back. The record is believed, field by
// field: a field whose text changed replaces what it was projected from, and
// the rest of the contact is kept as it was.

#include "model/address_record.hpp"
#include "model/contact.hpp"

namespace kelto::model {

// old as it was when projected to before; now the record as it is.
// FirstName replaces the given name; LastName the part it came from (the
// family name, else the given name, the organisation or the formatted name
// a contact of one name has); Street the first address's street lines;
// CityStateZip its locality, region and postal code, read as a locality line.
Contact ReprojectChangedFields(const Contact& old, const AddressRecord& before, const AddressRecord& now);

}  // namespace kelto::model
