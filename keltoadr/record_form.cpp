#include "keltoadr/record_form.hpp"

#include "keltoadr/screen_helpers.hpp"
#include "keltoadr/palette.hpp"
#include "console/console.hpp"

namespace kelto::addr {

void DrawRecordForm() {
  DrawFrame(Place{8, 15}, Place{13, 65}, FrameStyle::Double);
  for (int row = 9; row <= 12; ++row) {
    Locate(Place{row, 16});
    PrintText(std::string(49, ' '));
  }
  SetColor(kForm);
  static constexpr const char* kLabels[] = {"First Name:", "Last Name: ", "Address: ", "City, State  ZIP"};
  for (int i = 0; i < 4; ++i) {
    Locate(Place{9 + i, 16});
    PrintLine(kLabels[i]);
  }
}

void ShowRecordFields(const AddressRecord& record, bool lastWithLine) {
  const std::string* fields[] = {&record.FirstName, &record.LastName, &record.Street, &record.CityStateZip};
  for (int i = 0; i < 4; ++i) {
    Locate(Place{kFormRow + i, kFormColumn});
    PrintGlyphs(*fields[i]);
    if (i < 3 || lastWithLine) PrintLine();
  }
}

AddressRecord RecordFromFields(const FieldBuffer& f, std::int16_t recordNo) {
  return MakeRecord(f[0], f[1], f[2], f[3], recordNo);
}

FieldBuffer FieldsOf(const AddressRecord& r) { return {r.FirstName, r.LastName, r.Street, r.CityStateZip}; }

}  // namespace kelto::addr
