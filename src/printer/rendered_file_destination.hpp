#pragma once
// A .pdf or .png as the printer: each printout drawn on label stock by
// RenderDestination (render_destination.hpp), which is kept for the run, as
// a PDF holds every printout of it.

#include <memory>
#include <string>

#include "printer/printer_destination.hpp"

namespace kelto::printer {

class RenderDestination;

class RenderedFileDestination : public PrinterDestination {
 public:
  explicit RenderedFileDestination(std::string path);
  ~RenderedFileDestination() override;

  void Open(std::string_view title) override;
  void Write(std::string_view bytes) override;
  void Close() override;
  // Nothing to undo: the next Open starts its printout afresh.
  void Abandon() override {}

 private:
  std::string path_;
  std::unique_ptr<RenderDestination> render_;  // made at the first Open
};

}  // namespace kelto::printer
