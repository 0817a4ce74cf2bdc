// Built without libqpdf: no PDF is joined, so the rendering printer draws
// its whole PDF at each printout's end.

#include <stdexcept>

#include "printer/pdf_join.hpp"

namespace kelto::printer {

bool CanJoinPdfs() { return false; }

bool AppendPdfPages(const std::string&, const PdfHolding&, const std::string&, const PdfHolding&, const std::string&) {
  return false;
}

void StampPdf(const std::string&, const PdfHolding&, const std::string&) {
  throw std::logic_error("built without libqpdf: no PDF is stamped");
}

}  // namespace kelto::printer
