/*
 * Fills the gaps of a kept record from the merged contact and tells whether its index key must
 * follow. MergedRecord makes the new record, and MergedKey compares it with the old one.
 */
#include "keltoadr/batch/merged_record.hpp"

#include "model/contact_projection.hpp"
#include "text/ascii.hpp"

namespace kelto::keltoadr::batch {

model::AddressRecord MergedRecord(const model::AddressRecord& kept, const model::Contact& merged) {
  const model::AddressRecord projected = model::ProjectContact(merged, kept.RecordNo).Record;
  model::AddressRecord record = kept;
  // Trim only tests for blankness; a field with text stays exactly as it was, even where the
  // projection differs. A kept record with a street but no first name gains the first name alone.
  for (auto field : {&model::AddressRecord::FirstName, &model::AddressRecord::LastName, &model::AddressRecord::Street,
                     &model::AddressRecord::CityStateZip})
    if (text::Trim(record.*field).empty()) record.*field = projected.*field;
  return record;
}

std::optional<model::KeyField> MergedKey(const model::AddressRecord& before, const model::AddressRecord& after) {
  if (after.LastName == before.LastName && after.FirstName == before.FirstName) return std::nullopt;
  return model::KeyField(model::PadKey(model::TrimmedKey(after.LastName, after.FirstName)));
}

}  // namespace kelto::keltoadr::batch
