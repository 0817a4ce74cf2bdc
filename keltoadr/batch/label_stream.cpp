#include "keltoadr/batch/label_stream.hpp"

#include "keltoadr/batch/record_label.hpp"
#include "model/address_label.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Four fields and two empty lines, each with CR LF.
constexpr std::size_t kLabelBytes = model::kFirstNameWidth + model::kLastNameWidth + model::kStreetWidth +
                                    model::kCityStateZipWidth + 2 * model::kLabelLines;

// A piece sent on once it holds this much.
constexpr std::size_t kPieceBytes = 16 * 1024;

void AppendLabel(std::string& out, console::PrinterColumns& columns, const LabelText& label) {
  for (const std::string& line : label.Lines) columns.AppendLine(out, line);
}

}  // namespace

std::string LabelStream(const std::vector<model::AddressRecord>& people, int copies) {
  std::string out;
  out.reserve(people.size() * static_cast<std::size_t>(copies) * kLabelBytes);
  LabelStreamWriter writer(copies, [&](std::string_view piece) { out += piece; });
  for (const model::AddressRecord& person : people) writer.Add(RecordLabel(person));
  writer.Finish();
  return out;
}

std::string BlankLabels(int count) {
  std::string out;
  console::PrinterColumns columns;
  const LabelText blank = RecordLabel(model::AddressRecord{});
  for (int i = 0; i < count; ++i) AppendLabel(out, columns, blank);
  return out;
}

void LabelStreamWriter::Add(const LabelText& label) {
  for (int copy = 0; copy < copies_; ++copy) AppendLabel(piece_, columns_, label);
  if (piece_.size() < kPieceBytes) return;
  send_(piece_);
  piece_.clear();
}

void LabelStreamWriter::Finish() {
  if (!piece_.empty()) send_(piece_);
  piece_.clear();
}

}  // namespace kelto::keltoadr::batch
