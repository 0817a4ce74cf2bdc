#pragma once
// A printer that renders instead of printing: each printout, from its first
// byte to its close, is drawn on the layout KELTO_LAYOUT names (continuous
// stock when unset; any name kelto-render --layout takes). A .pdf destination
// holds every printout sent to it, in this run and earlier ones, as a file
// printer keeps what it is sent: the raw printouts are kept beside it (its
// name with ".printouts" added) and the whole PDF is drawn again from them at
// each close, so that it is complete whenever a printout has ended. Deleting
// the PDF starts it afresh. A .png destination gets one picture per
// printout, numbered after its name, after the highest number already there
// (labels.png gives labels-1.png, labels-2.png, ...). Errors of the files come
// as std::system_error with their errno. Without cairo,
// render_destination_stub.cpp stands in: every Open fails.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "printer/printer_target.hpp"
#include "printer/printout_archive.hpp"

namespace kelto::printout::sheets {
class LabelLayout;
}  // namespace kelto::printout::sheets

namespace kelto::printer {

inline constexpr const char* kLayoutVariable = "KELTO_LAYOUT";

// KELTO_LAYOUT's value, or "continuous" when it is unset or empty.
std::string RenderLayoutName();

// Why the layout KELTO_LAYOUT names cannot be printed on, when target is a
// .pdf or .png; nothing when it can or the target does not render. The
// programs ask this before they start, as a printer cannot say it.
std::optional<std::string> RenderLayoutProblem(const std::optional<PrinterTarget>& target);

class RenderDestination {
 public:
  // Throws LayoutError (printout/sheets/label_templates.hpp) when layout names none.
  explicit RenderDestination(std::string path, std::string_view layout = RenderLayoutName());
  ~RenderDestination();

  const std::string& Path() const { return path_; }

  // Starts a printout; fails at once when the file cannot be written.
  void Open();
  void Write(std::string_view bytes);
  void Close();

  // The file the current (or next) printout is rendered to.
  std::string OutputPath() const;

 private:
  std::string path_;
  std::unique_ptr<printout::sheets::LabelLayout> layout_;  // chosen once: a template is read only here
  bool png_;
  PrintoutArchive archive_;  // PDF: every printout it holds
  std::string printout_;     // the current one
  int number_ = 0;           // PNG: the pictures numbered so far
};

}  // namespace kelto::printer
