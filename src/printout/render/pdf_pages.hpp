#pragma once
// A PDF written a page at a time: each page goes out as it is added, so a
// document of any length holds one page in memory.

#include <cairo.h>

#include <functional>
#include <memory>

#include "printout/sheets/label_layout.hpp"
#include "printout/render/output_file.hpp"
#include "printout/sheets/page_plan.hpp"

namespace kelto::printout::render {

class PdfPages {
 public:
  PdfPages(OutputFile& out, const printout::sheets::LabelLayout& layout);
  ~PdfPages();
  PdfPages(const PdfPages&) = delete;
  PdfPages& operator=(const PdfPages&) = delete;

  void Add(const printout::sheets::PagePlan& page);
  // A page of the paper's size, drawn by paint in inches from its corner.
  void Add(const printout::sheets::Box& paper, const std::function<void(cairo_t*)>& paint);
  // Ends the document and the file (OutputFile::Finish).
  void Finish();

 private:
  OutputFile& out_;
  const printout::sheets::LabelLayout& layout_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

}  // namespace kelto::printout::render
