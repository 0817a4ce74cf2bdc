/*
 * Turns each label's lines to UTF-8 where needed and hands them to the drawing once per copy, on
 * the layout and output file of the request.
 */
#include "keltoadr/batch/label_drawing.hpp"

#include "text/cp437.hpp"

namespace kelto::keltoadr::batch {

std::vector<std::string> Utf8Lines(const LabelText& label) {
  if (!label.Cp437) return label.Lines;
  std::vector<std::string> lines;
  for (const std::string& line : label.Lines) {
    std::string utf8;
    for (char c : line) utf8 += text::Cp437ToUtf8(static_cast<std::uint8_t>(c));
    lines.push_back(std::move(utf8));
  }
  return lines;
}

LabelDrawing::LabelDrawing(const LabelsRequest& request, LabelShortfalls& shortfalls)
    : copies_(request.copies),
      shortfalls_(shortfalls),
      drawn_(request.layout, *request.output, {request.outlines, request.offset}) {
  // start counts cells from 1, so 4 skips three; it has to come before the first Add.
  drawn_.Skip(request.start - 1);
}

void LabelDrawing::Add(const LabelText& label) {
  std::vector<std::string> lines = Utf8Lines(label);
  for (const std::string& how : drawn_.Add(lines)) shortfalls_.push_back({label.Who, how});
  // The first copy is drawn above, so three copies loop twice here; what these calls return is
  // dropped, since it would tell the same shortfalls again.
  for (int copy = 1; copy < copies_; ++copy) drawn_.Add(lines);
}

void DrawAlignment(const LabelsRequest& request) {
  printout::render::PluginDrawAlignmentSheet(request.layout, request.offset, *request.output);
}

}  // namespace kelto::keltoadr::batch
