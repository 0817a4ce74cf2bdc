#include "keltoadr/batch/label_stream.hpp"

#include "console/printer_columns.hpp"
#include "model/address_label.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Four fields and two empty lines, each with CR LF.
constexpr std::size_t kLabelBytes = model::kFirstNameWidth + model::kLastNameWidth + model::kStreetWidth +
                                    model::kCityStateZipWidth + 2 * model::kLabelLines;

void AppendLabel(std::string& out, console::PrinterColumns& columns, const model::AddressRecord& record) {
  for (std::string_view line : model::AddressLabelLines(record)) columns.AppendLine(out, line);
}

}  // namespace

std::string LabelStream(const std::vector<model::AddressRecord>& people, int copies) {
  std::string out;
  out.reserve(people.size() * static_cast<std::size_t>(copies) * kLabelBytes);
  console::PrinterColumns columns;
  for (const model::AddressRecord& person : people)
    for (int copy = 0; copy < copies; ++copy) AppendLabel(out, columns, person);
  return out;
}

std::string BlankLabels(int count) {
  std::string out;
  console::PrinterColumns columns;
  for (int i = 0; i < count; ++i) AppendLabel(out, columns, model::AddressRecord{});
  return out;
}

}  // namespace kelto::keltoadr::batch
