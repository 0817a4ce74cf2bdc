#pragma once
// What `keltoadr labels` is asked to do, read from its options and checked
// before anything is opened: a misuse is found before the database is read
// or the printer touched.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "launch/command_line.hpp"
#include "printout/sheets/label_layout.hpp"
#include "printout/sheets/print_offset.hpp"

namespace kelto::keltoadr::batch {

inline constexpr int kMaxCopies = 4;

// What a label holds: the postal address of the whole contact, or the
// record's four fields and two empty lines as Print a label prints them.
enum class LabelLines { Postal, Record };

// The order the labels go out in: the index's, the postal code's (then the
// name's), or the address file's.
enum class LabelSort { Name, Zip, File };

struct LabelsRequest {
  // Who: the people of names (the search list's rule; "" is every live
  // record) or of the address file from.
  std::optional<std::string> match;
  std::optional<std::string> from;
  printout::sheets::LabelLayout layout{printout::sheets::Layout::Continuous};
  int start = 1;  // the first cell of the first sheet to print on
  int copies = 1;
  std::optional<std::string> output;  // nothing: the printer; "-": standard output
  bool pdfToStandardOutput = false;   // --format pdf with --output -
  LabelLines lines = LabelLines::Postal;
  std::optional<LabelSort> sort;       // nothing: by name, or in file order for --from
  std::optional<std::string> bundles;  // a presorted mailing's summary as CSV
  bool outlines = false;               // draw each label's outline on a sheet
  bool alignment = false;              // the calibration sheet instead of labels
  printout::sheets::PrintOffset offset;

  bool Rendered() const;  // to a .pdf or .png file
};

// The layout a --layout name chooses: a built-in one or a label template
// (printout/sheets/layout_choice.hpp). Every name the labels take goes through
// here; a name no layout has throws a std::exception saying so.
printout::sheets::LabelLayout LayoutNamed(std::string_view name);

// The request, or what is wrong with the options (a usage error).
std::variant<LabelsRequest, std::string> ReadLabelsRequest(const launch::Arguments& arguments);

}  // namespace kelto::keltoadr::batch
