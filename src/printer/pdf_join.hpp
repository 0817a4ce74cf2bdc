#pragma once
// The pages of a rendering printer's PDF kept as they were drawn: the pages
// of a printout are added after those the PDF already has, so that a
// printout costs about the same however much the PDF holds. The PDF tells in
// its document information what it holds (how many printouts, on which
// layout), so that one that does not match (deleted and made again, drawn by
// a build that does not join, or left behind by a kill between the keeping
// of a printout and the PDF's replacement) is drawn whole again instead.
// Joining needs the plugin kelto-pdfjoin.so (libqpdf): without it nothing is
// joined, and the printer draws the whole PDF at each printout's end.
// Failures come as std::exception.

#include <cstddef>
#include <string>

namespace kelto::printer {

struct PdfHolding {
  std::size_t printouts;
  std::string layout;
};

// Whether this build can join PDFs.
bool CanJoinPdfs();

// When base says it holds before: writes to out the pages of base and then
// those of addition, telling it holds after, and gives true. False, out left
// as it was, when base says otherwise or is not a PDF this printer wrote.
bool AppendPdfPages(const std::string& base, const PdfHolding& before, const std::string& addition,
                    const PdfHolding& after, const std::string& out);

// Writes to out the pages of drawn, telling they hold holding.
void StampPdf(const std::string& drawn, const PdfHolding& holding, const std::string& out);

}  // namespace kelto::printer
