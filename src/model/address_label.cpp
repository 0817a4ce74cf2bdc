/*
 * Lays a record's fields out as label lines without copying their text.
 */
#include "model/address_label.hpp"

namespace kelto::model {

std::array<std::string_view, kLabelLines> AddressLabelLines(const AddressRecord& record) {
  return {record.FirstName, record.LastName, record.Street, record.CityStateZip, "", ""};
}

}  // namespace kelto::model
