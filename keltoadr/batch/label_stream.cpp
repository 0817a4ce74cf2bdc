#include "keltoadr/batch/label_stream.hpp"

#include <cmath>
#include <stdexcept>

#include "keltoadr/batch/record_label.hpp"
#include "model/address_label.hpp"
#include "printout/escp/printed_stream.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Four fields and two empty lines, each with CR LF.
constexpr std::size_t kLabelBytes = model::kFirstNameWidth + model::kLastNameWidth + model::kStreetWidth +
                                    model::kCityStateZipWidth + 2 * model::kLabelLines;

// A piece sent on once it holds this much.
constexpr std::size_t kPieceBytes = 16 * 1024;

constexpr double kMmPerInch = 25.4;
constexpr int kFeedSteps = 216;  // ESC J's unit, 1/216 inch
constexpr int kMostPerFeed = 255;

// ESC J n as many times as distance (1/216 inch) takes.
std::string Feed(int distance) {
  std::string feed;
  for (; distance > 0; distance -= kMostPerFeed)
    feed += std::string("\x1bJ") + static_cast<char>(std::min(distance, kMostPerFeed));
  return feed;
}

// Down: that much; up: an inch less that much, the first label given up.
std::string StartFeed(double downMm) {
  int steps = static_cast<int>(std::lround(downMm / kMmPerInch * kFeedSteps));
  return Feed(steps < 0 ? kFeedSteps + steps : steps);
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

std::optional<std::string> StreamOffsetProblem(const printout::sheets::PrintOffset& offset) {
  if (offset.RightMm >= 0) return std::nullopt;
  return "an offset to the left cannot be made on continuous stock: the first column is as far left as the printer "
         "prints; move the stock right by that much (or the printer's left margin left) instead";
}

LabelStreamWriter::LabelStreamWriter(int copies, Send send, LabelShortfalls* shortfalls,
                                     printout::sheets::PrintOffset offset)
    : copies_(copies), send_(std::move(send)), shortfalls_(shortfalls), offset_(offset) {
  if (auto problem = StreamOffsetProblem(offset)) throw std::invalid_argument(*problem);
  piece_ = StartFeed(offset.DownMm);
}

// Blanks worth the offset to the right in the pitch's columns.
std::string LabelStreamWriter::Indent(const StockPitch& pitch) const {
  double columns = offset_.RightMm / kMmPerInch * printout::escp::kUnitsPerInch / pitch.width;
  return std::string(static_cast<std::size_t>(std::lround(columns)), ' ');
}

// An empty line stays empty: blanks before nothing print nothing.
void LabelStreamWriter::AppendLines(const std::string& indent, const auto& lines) {
  for (const std::string& line : lines) columns_.AppendLine(piece_, line.empty() ? line : indent + line);
}

void LabelStreamWriter::Add(const LabelText& label) {
  LabelShortfalls unused;
  if (label.Cp437) {
    const std::string indent = Indent(StockPitches().front());
    for (int copy = 0; copy < copies_; ++copy) AppendLines(indent, label.Lines);
  } else {
    const StockLabel stock = FitToStock(label, shortfalls_ ? *shortfalls_ : unused);
    const std::string indent = Indent(*stock.pitch);
    for (int copy = 0; copy < copies_; ++copy) {
      piece_ += stock.pitch->on;
      AppendLines(indent, stock.lines);
      piece_ += stock.pitch->off;
    }
  }
  if (piece_.size() < kPieceBytes) return;
  send_(piece_);
  piece_.clear();
}

void LabelStreamWriter::Finish() {
  if (!piece_.empty()) send_(piece_);
  piece_.clear();
}

}  // namespace kelto::keltoadr::batch
