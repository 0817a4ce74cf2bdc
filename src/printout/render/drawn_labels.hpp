#pragma once
// Labels drawn from their own lines, in UTF-8, onto a layout's cells, as a
// PDF written a page at a time (a batch of any length holds one page) or a
// PNG of all the pages, drawn at the end. Each label is fitted to its
// cell's text area (label_fit.hpp), so nothing drawn needs a clip. The
// pages follow the printer stream's plan: on a sheet only the sheets up to
// the last label (a sheet with none held back until a later one has one),
// on continuous stock every label.

#include <memory>
#include <string>
#include <vector>

#include "printout/render/drawn_style.hpp"
#include "printout/render/label_fit.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::printout::render {

class DrawnLabels {
 public:
  // To path ("-": a PDF on standard output), in the format its name gives;
  // std::system_error when it cannot be written.
  DrawnLabels(const printout::sheets::LabelLayout& layout, const std::string& path, DrawnStyle style);
  ~DrawnLabels();
  DrawnLabels(const DrawnLabels&) = delete;
  DrawnLabels& operator=(const DrawnLabels&) = delete;

  // The next count cells left empty.
  void Skip(int count);
  // The label in the next cell; what it could not hold, in words.
  std::vector<std::string> Add(const std::vector<std::string>& lines);
  // The last pages and the end of the file; its failures as OutputFile's.
  void Close();

  class Pages;

 private:
  void Place(FittedLabel label);
  void Emit(int count);

  printout::sheets::LabelLayout layout_;
  DrawnStyle style_;
  std::unique_ptr<Pages> pages_;
  std::vector<FittedLabel> cells_;  // the page under way's
  bool inked_ = false;              // whether it has a label with ink
  int blankSheets_ = 0;
  int emitted_ = 0;
};

// Moves cairo's user space (in inches) by the offset.
void ApplyOffset(cairo_t* cr, const printout::sheets::PrintOffset& offset);

}  // namespace kelto::printout::render
