#include "keltoadr/batch/label_output.hpp"

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <system_error>

#include "keltoadr/batch/label_stream.hpp"
#include "printer/printer_port.hpp"
#include "printout/render/output_file.hpp"
#include "printout/render/pdf_printout.hpp"
#include "printout/escp/print_interpreter.hpp"
#include "printout/render/print_renderer.hpp"
#include "system/replaced_file.hpp"

namespace kelto::keltoadr::batch {
namespace {

// Small enough that a piece's characters are a few pages of them.
constexpr std::size_t kPiece = 16 * 1024;

// A print command that stops reading is the printer's fault, told by the
// port as one ("Device I/O error"), not a signal that ends the command
// without a word.
class IgnoringBrokenPipes {
 public:
  IgnoringBrokenPipes() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
  ~IgnoringBrokenPipes() { std::signal(SIGPIPE, previous_); }
  IgnoringBrokenPipes(const IgnoringBrokenPipes&) = delete;
  IgnoringBrokenPipes& operator=(const IgnoringBrokenPipes&) = delete;

 private:
  void (*previous_)(int);
};

void ToPrinter(std::string_view stream) {
  IgnoringBrokenPipes ignoring;
  printer::PrinterPort port;
  port.Open(printer::ChoosePrinter(std::getenv("KELTO_PRINTER")), "keltoadr labels");
  port.Write(stream);
  port.Close();
}

void ToRawFile(std::string_view stream, const std::string& path, std::ostream& out) {
  if (path == printout::render::kStandardOutput) {
    out.write(stream.data(), static_cast<std::streamsize>(stream.size()));
    if (!out.flush()) throw std::system_error(EIO, std::generic_category(), "standard output");
    return;
  }
  sys::ReplacedFile file(path, sys::AtLink::Follow);
  file.Write(stream);
  file.Commit();
}

void ToPdf(std::string_view stream, const LabelsRequest& request) {
  printout::render::PdfPrintout pdf(request.layout, *request.output);
  pdf.Write(BlankLabels(request.start - 1));
  for (std::size_t at = 0; at < stream.size(); at += kPiece) pdf.Write(stream.substr(at, kPiece));
  pdf.Close();
}

void ToPng(std::string_view stream, const LabelsRequest& request) {
  printout::render::RenderToFile(
      {printout::escp::InterpretPrintStream(BlankLabels(request.start - 1) + std::string(stream))}, request.layout,
      *request.output);
}

}  // namespace

void SendLabels(std::string_view stream, const LabelsRequest& request, std::ostream& out) {
  if (!request.output) return ToPrinter(stream);
  if (!request.Rendered()) return ToRawFile(stream, *request.output, out);
  if (printout::render::FormatOfPath(*request.output) == printout::render::ImageFormat::Png)
    return ToPng(stream, request);
  ToPdf(stream, request);
}

}  // namespace kelto::keltoadr::batch
