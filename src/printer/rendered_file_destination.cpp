#include "printer/rendered_file_destination.hpp"

#include <system_error>

#include "printer/printer_trouble.hpp"
#include "printer/render_destination.hpp"
#include "printout/sheets/label_templates.hpp"
#include "system/failure.hpp"

namespace kelto::printer {

RenderedFileDestination::RenderedFileDestination(std::string path) : path_(std::move(path)) {}

RenderedFileDestination::~RenderedFileDestination() = default;

// A file that cannot be written is the printer's failure, told by its errno;
// a layout that cannot be had (the programs tell why before they start) a
// printer that is not there.
void RenderedFileDestination::Open(std::string_view) {
  try {
    if (!render_) render_ = std::make_unique<RenderDestination>(path_);
  } catch (const printout::sheets::LayoutError&) {
    throw PrinterTrouble(PrinterTrouble::Cause::Missing);
  }
  try {
    render_->Open();
  } catch (const std::system_error& e) {
    throw PrinterTrouble::OfPath(e.code().value(), path_);
  }
}

void RenderedFileDestination::Write(std::string_view bytes) { render_->Write(bytes); }

void RenderedFileDestination::Close() {
  try {
    render_->Close();
  } catch (const std::system_error& e) {
    throw PrinterTrouble::OfErrno(e.code().value());
  } catch (const PictureTooLarge& e) {
    // No printer message says this; the reason itself is the message.
    throw sys::Failure(e.what(), "printer output");
  } catch (const std::exception&) {
    throw PrinterTrouble(PrinterTrouble::Cause::Broken);
  }
}

}  // namespace kelto::printer
