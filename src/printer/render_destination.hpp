#pragma once
// A printer that renders instead of printing: each printout, from its first
// byte to its close, is drawn on the layout KELTO_LAYOUT names (continuous
// stock when unset; any name kelto-render --layout takes). A .pdf destination
// holds every printout sent to it, in this run and earlier ones, as a file
// printer keeps what it is sent: the raw printouts are kept beside it (its
// name with ".printouts" added), and at each close the printout's pages are
// added to those the PDF has (pdf_join.hpp); a PDF that does not hold what
// the kept printouts say, or a build without joining, is drawn whole again
// from them. Either way the PDF is replaced whole, never left cut. Deleting
// the PDF starts it afresh. A .png destination gets one picture per
// printout, numbered after its name, after the highest number already there
// (labels.png gives labels-1.png, labels-2.png, ...). Several processes may
// print to one name at once: the archive is held from keeping a printout to
// the PDF's replacement, and a picture's number is taken by creating its
// file exclusively, so no printout is lost and no number taken twice. Errors
// of the files come as std::system_error with their errno. The drawing is
// the plugin kelto-render.so: without it every Open fails with ENODEV, as
// without cairo, where render_destination_stub.cpp stands in.

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "printer/printer_target.hpp"
#include "printer/printout_archive.hpp"
#include "printer/replacement_file.hpp"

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

// A printout too large for one picture, with the reason and the way out as
// kelto-render words them, naming the picture's path.
class PictureTooLarge : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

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

 private:
  void ClosePicture();
  void CloseDocument();
  // The printout's pages added to the PDF's; false when they cannot be.
  bool AppendPrintout(std::size_t kept);
  void DrawWhole(const std::vector<std::string>& kept);
  std::string PictureName(int number) const;

  std::string path_;
  std::string layoutName_;                                 // as the PDF tells what it holds
  std::unique_ptr<printout::sheets::LabelLayout> layout_;  // chosen once: a template is read only here
  bool png_;
  PrintoutArchive archive_;                 // PDF: every printout it holds
  std::string printout_;                    // the current one
  std::unique_ptr<ReplacementFile> drawn_;  // where it is drawn, from its Open
  int number_ = 0;                          // PNG: the last picture numbered here
};

}  // namespace kelto::printer
