// Built without cairo: a .pdf or .png destination cannot be drawn, so it is
// a printer that is not there ("Device unavailable").

#include <cerrno>
#include <system_error>

#include "printer/render_destination.hpp"

namespace kelto {

RenderDestination::RenderDestination(std::string path, Layout layout)
    : path_(std::move(path)), layout_(layout), png_(false) {}

std::string RenderDestination::OutputPath() const { return path_; }

void RenderDestination::Open() { throw std::system_error(ENODEV, std::generic_category(), path_); }

void RenderDestination::Write(std::string_view) {}

void RenderDestination::Close() {}

}  // namespace kelto
