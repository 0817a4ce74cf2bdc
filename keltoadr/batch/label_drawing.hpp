#pragma once
// The labels of a batch drawn on a .pdf or .png from their own text: the
// postal lines in UTF-8 as written, a record's code page 437 lines turned
// to UTF-8, each person's copies in turn on the request's layout, the
// first start - 1 cells of the first sheet left empty. What a label could
// not hold is added to the shortfalls once per person.

#include "keltoadr/batch/label_shortfalls.hpp"
#include "keltoadr/batch/label_text.hpp"
#include "keltoadr/batch/labels_request.hpp"
#include "printout/render/plugin_render.hpp"

namespace kelto::keltoadr::batch {

// The label's lines in UTF-8.
std::vector<std::string> Utf8Lines(const LabelText& label);

class LabelDrawing {
 public:
  LabelDrawing(const LabelsRequest& request, LabelShortfalls& shortfalls);

  void Add(const LabelText& label);
  void Close() { drawn_.Close(); }

 private:
  int copies_;
  LabelShortfalls& shortfalls_;
  printout::render::PluginLabels drawn_;
};

// The calibration sheet of the request's layout to its output file.
void DrawAlignment(const LabelsRequest& request);

}  // namespace kelto::keltoadr::batch
