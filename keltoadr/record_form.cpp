/*
 * Draws the address form, fills in its values and converts between a record and the four strings
 * being edited. Labels, display and both conversions rely on the same order of first name, last
 * name, street and city line, so a change of order must be made in all of them.
 */
#include "keltoadr/record_form.hpp"

#include "keltoadr/screen_helpers.hpp"
#include "keltoadr/palette.hpp"
#include "console/console.hpp"

namespace kelto::keltoadr {

void DrawRecordForm() {
  DrawFrame(console::Place{8, 15}, console::Place{13, 65}, FrameStyle::Double);
  for (int row = 9; row <= 12; ++row) {
    console::Locate(console::Place{row, 16});
    // 49 spaces cover columns 16 to 64 and leave the frame's sides in 15 and 65 standing.
    console::PrintText(std::string(49, ' '));
  }
  console::SetColor(kForm);
  static constexpr const char* kLabels[] = {"First Name:", "Last Name: ", "Address: ", "City, State  ZIP"};
  for (int i = 0; i < 4; ++i) {
    console::Locate(console::Place{9 + i, 16});
    console::PrintLine(kLabels[i]);
  }
}

void ShowRecordFields(const model::AddressRecord& record, bool lastWithLine) {
  const std::string* fields[] = {&record.FirstName, &record.LastName, &record.Street, &record.CityStateZip};
  for (int i = 0; i < 4; ++i) {
    console::Locate(console::Place{kFormRow + i, kFormColumn});
    console::PrintGlyphs(*fields[i]);
    if (i < 3 || lastWithLine) console::PrintLine();
  }
}

model::AddressRecord RecordFromFields(const FieldBuffer& f, std::int16_t recordNo) {
  return model::MakeRecord(f[0], f[1], f[2], f[3], recordNo);
}

FieldBuffer FieldsOf(const model::AddressRecord& r) { return {r.FirstName, r.LastName, r.Street, r.CityStateZip}; }

}  // namespace kelto::keltoadr
