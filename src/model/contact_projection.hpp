#pragma once
// A contact projected onto the four fields of its record: the name as the
// screens have it (a person's given and family names; a contact with one
// name alone, an organisation alone or a formatted name alone has it in
// LastName, as a company is typed), the first address's street lines and
// its locality line in its country's form, each converted to code page 437
// by the text layer's rule and cut to its width. What each field lost on the
// way is said, for the import's report.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/address_record.hpp"
#include "model/contact.hpp"

namespace kelto::model {

enum class RecordField : std::size_t { FirstName, LastName, Street, CityStateZip };
inline constexpr std::size_t kRecordFieldCount = 4;

// What a field of the record lost from what the contact says.
struct FieldLoss {
  bool Cut = false;             // longer than the field: its end is not in the record
  bool Transliterated = false;  // characters written as the nearest code page 437 has
  bool Dropped = false;         // characters code page 437 cannot show left out
  bool NothingShown = false;    // the contact had text for it and none came through

  bool operator==(const FieldLoss&) const = default;
};

struct ContactProjection {
  AddressRecord Record;
  std::array<FieldLoss, kRecordFieldCount> Losses;

  const FieldLoss& Loss(RecordField field) const { return Losses[static_cast<std::size_t>(field)]; }
};

ContactProjection ProjectContact(const Contact& contact, std::int16_t recordNo);

}  // namespace kelto::model
