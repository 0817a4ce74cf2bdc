// Built without cairo: a .pdf or .png destination cannot be drawn, so it is
// a printer that is not there ("Device unavailable").

#include <cerrno>
#include <system_error>

#include "printer/render_destination.hpp"
#include "printout/sheets/label_layout.hpp"

namespace kelto::printer {

std::string RenderLayoutName() { return "continuous"; }

// Nothing renders, so no layout is wrong: the printer is missing instead.
std::optional<std::string> RenderLayoutProblem(const std::optional<PrinterTarget>&) { return std::nullopt; }

RenderDestination::RenderDestination(std::string path, std::string_view)
    : path_(std::move(path)), png_(false), archive_(path_ + ".printouts") {}

RenderDestination::~RenderDestination() = default;

void RenderDestination::Open() { throw std::system_error(ENODEV, std::generic_category(), path_); }

void RenderDestination::Write(std::string_view) {}

void RenderDestination::Close() {}

}  // namespace kelto::printer
