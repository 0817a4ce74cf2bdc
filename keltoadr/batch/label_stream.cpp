#include "keltoadr/batch/label_stream.hpp"

#include "console/printer_columns.hpp"
#include "model/address_label.hpp"

namespace kelto::commands {
namespace {

// Four fields and two empty lines, each with CR LF.
constexpr std::size_t kLabelBytes = addr::kFirstNameWidth + addr::kLastNameWidth + addr::kStreetWidth +
                                    addr::kCityStateZipWidth + 2 * addr::kLabelLines;

void AppendLabel(std::string& out, PrinterColumns& columns, const addr::AddressRecord& record) {
  for (std::string_view line : addr::AddressLabelLines(record)) columns.AppendLine(out, line);
}

}  // namespace

std::string LabelStream(const std::vector<addr::AddressRecord>& people, int copies) {
  std::string out;
  out.reserve(people.size() * static_cast<std::size_t>(copies) * kLabelBytes);
  PrinterColumns columns;
  for (const addr::AddressRecord& person : people)
    for (int copy = 0; copy < copies; ++copy) AppendLabel(out, columns, person);
  return out;
}

std::string BlankLabels(int count) {
  std::string out;
  PrinterColumns columns;
  for (int i = 0; i < count; ++i) AppendLabel(out, columns, addr::AddressRecord{});
  return out;
}

}  // namespace kelto::commands
