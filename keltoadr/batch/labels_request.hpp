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

namespace kelto::keltoadr::batch {

inline constexpr int kMaxCopies = 4;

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

  bool Rendered() const;  // to a .pdf or .png file
};

// The layout a --layout name chooses: a built-in one or a label template
// (printout/sheets/layout_choice.hpp). Every name the labels take goes through
// here; a name no layout has throws a std::exception saying so.
printout::sheets::LabelLayout LayoutNamed(std::string_view name);

// The request, or what is wrong with the options (a usage error).
std::variant<LabelsRequest, std::string> ReadLabelsRequest(const launch::Arguments& arguments);

}  // namespace kelto::keltoadr::batch
