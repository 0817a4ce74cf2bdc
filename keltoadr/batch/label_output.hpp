#pragma once
// Where a batch of labels goes: the printer (KELTO_PRINTER, as the programs
// print) as one printout; a raw stream file; or a PDF or PNG drawn on the
// request's layout, the first start - 1 cells of the first sheet left
// empty. A file named by --output is replaced whole, never left cut; "-"
// is standard output.

#include <ostream>
#include <string_view>

#include "keltoadr/batch/labels_request.hpp"

namespace kelto::keltoadr::batch {

// Failures: a printer's come as PrinterFailure with its message ("Device
// unavailable", ...) and cause, the printout ended; a file's as std::system_error;
// anything else of the drawing as std::exception.
void SendLabels(std::string_view stream, const LabelsRequest& request, std::ostream& out);

}  // namespace kelto::keltoadr::batch
