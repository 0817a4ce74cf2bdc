#pragma once
// The record form the add, edit, delete and display screens share: a framed
// cyan area with the four field labels; the values stand at column 35 of
// rows 9 to 12.

#include <cstdint>

#include "addrbook/program_state.hpp"

namespace kelto::addr {

inline constexpr int kFormRow = 9;
inline constexpr int kFormColumn = 35;

// Draws the form in the colours the caller set (0 on 3).
void DrawRecordForm();
// The four fields of record at column 35, each at its full width: the first
// three with PrintLine, the last with PrintText, or with PrintLine when
// lastWithLine is set.
void ShowRecordFields(const AddressRecord& record, bool lastWithLine);
// FieldBuffer into CurrentRecord, each fitted to its width, with recordNo.
void CopyFieldsBack(Database& db, std::int16_t recordNo);
// CurrentRecord's fields into FieldBuffer at their full widths.
void CopyFieldsOut(Database& db);

}  // namespace kelto::addr
