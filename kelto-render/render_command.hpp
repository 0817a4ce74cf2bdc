#pragma once
// kelto-render: a printer stream from a file or standard input, rendered as
// PDF or PNG on a layout; or, with --list-layouts, the label templates
// matching some words.

#include <iosfwd>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace kelto::kelto_render {

struct RenderOptions {
  std::string layout = "continuous";  // a name for ChooseLayout
  std::string input;                  // empty: standard input
  std::string output;                 // the input's name with .pdf when not given
  std::optional<std::string> offset;  // --offset as given
  bool outlines = false;              // each label's outline on a sheet
  bool help = false;
  bool version = false;
  bool listLayouts = false;
  std::vector<std::string> words;  // of --list-layouts
};

// The options, or what is wrong with the command line.
std::variant<RenderOptions, std::string> ParseRenderArguments(const std::vector<std::string>& args);

// The whole command; returns its exit status (0 done, 1 failed, 2 misused).
int RunRenderCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kelto::kelto_render
