#pragma once
// The record form the add, edit, delete and display screens share: a framed
// cyan area with the four field labels; the values stand at column 35 of
// rows 9 to 12.

#include <cstdint>

#include "keltoadr/field_editor.hpp"
#include "model/address_record.hpp"

namespace kelto::keltoadr {

inline constexpr int kFormRow = 9;
inline constexpr int kFormColumn = 35;

// Draws the form in the colours the caller set (0 on 3).
void DrawRecordForm();
// The four fields of record at column 35, each at its full width: the first
// three with PrintLine, the last with PrintText, or with PrintLine when
// lastWithLine is set.
void ShowRecordFields(const model::AddressRecord& record, bool lastWithLine);
// The record of the edited fields, each fitted to its width, with recordNo.
model::AddressRecord RecordFromFields(const FieldBuffer& fields, std::int16_t recordNo);
// The record's fields at their full widths, for the editor.
FieldBuffer FieldsOf(const model::AddressRecord& record);

}  // namespace kelto::keltoadr
