#pragma once
// One printout drawn into a PDF while its bytes are still coming, a page at
// a time, so that a printout of any length holds one page in memory. The
// pages are those RenderToFile draws for the whole printout: on continuous
// stock every label the paper reached, on a sheet the cells up to the last
// one with ink on it.

#include <string>
#include <string_view>

#include "printout/sheets/label_layout.hpp"
#include "printout/render/output_file.hpp"
#include "printout/sheets/page_plan.hpp"
#include "printout/render/pdf_pages.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/escp/printed_stream.hpp"

namespace kelto::printout::render {

class PdfPrintout {
 public:
  // Replaces the file at path; std::system_error when it cannot be written.
  PdfPrintout(const printout::sheets::LabelLayout& layout, const std::string& path);

  void Write(std::string_view bytes);
  // The last pages and the end of the file; its failures as OutputFile's.
  void Close();

 private:
  int PageEnd() const { return first_ + layout_.LabelsPerPage(); }
  void Take(const std::vector<printout::escp::PrintedChar>& chars);
  void EndFullPages(int paperFed);
  // The page under way, done with labelCount labels; a sheet without ink
  // waits until a later one has some.
  void Emit(int labelCount);
  void AddPage(const printout::sheets::PagePlan& page);

  printout::sheets::LabelLayout layout_;
  OutputFile file_;
  PdfPages pdf_;
  printout::escp::PrintInterpreter printer_;
  printout::escp::PrintedStream page_;  // what is printed on the page under way
  int first_ = 0;                       // its first label
  int lastInked_ = -1;                  // the last label with ink so far
  int blankSheets_ = 0;                 // sheets without ink, held back until a later one has some
  int pages_ = 0;
};

}  // namespace kelto::printout::render
