/*
 * Builds a label from a record's four fields, leaving the text in the record's own code page.
 */
#include "keltoadr/batch/record_label.hpp"

#include "model/address_label.hpp"
#include "model/locality_line.hpp"
#include "model/record_contact.hpp"

namespace kelto::keltoadr::batch {

LabelText RecordLabel(const model::AddressRecord& record) {
  LabelText label;
  const std::string first = model::RecordFieldText(record.FirstName);
  const std::string last = model::LastNameText(record);
  // A record without a first name gets the last name alone, with no space before it.
  label.Who = first.empty() ? last : first + " " + last;
  for (std::string_view line : model::AddressLabelLines(record)) label.Lines.emplace_back(line);
  // Tells the label's user that Who and Lines are not UTF-8.
  label.Cp437 = true;
  // The postal code has no field of its own and is parsed out of the city line.
  label.PostalCode = model::ParseCityStateZip(model::RecordFieldText(record.CityStateZip)).PostalCode;
  return label;
}

}  // namespace kelto::keltoadr::batch
