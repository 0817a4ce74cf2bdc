#pragma once
// Where a batch of labels' printer stream goes: the printer (KELTO_PRINTER,
// as the programs print) as one printout, or a raw stream file (labels to a
// PDF or PNG are drawn from their text instead: label_drawing.hpp). A file
// named by --output is replaced whole, never left cut; "-" is standard
// output. The stream comes in pieces and goes on as it comes.

#include <memory>
#include <ostream>
#include <string_view>

#include "keltoadr/batch/labels_request.hpp"

namespace kelto::keltoadr::batch {

// Failures: a printer's come as PrinterFailure with its message ("Device
// unavailable", ...) and cause, the printout ended; a file's as std::system_error;
// anything else of the drawing as std::exception. One that is not closed
// is abandoned: a file named by --output stays as it was.
class LabelOutput {
 public:
  LabelOutput(const LabelsRequest& request, std::ostream& out);
  ~LabelOutput();
  LabelOutput(const LabelOutput&) = delete;
  LabelOutput& operator=(const LabelOutput&) = delete;

  void Write(std::string_view piece);
  void Close();

  class Destination;

 private:
  std::unique_ptr<Destination> to_;
};

}  // namespace kelto::keltoadr::batch
