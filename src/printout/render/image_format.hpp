#pragma once
// The files a rendering is written to, told by their names: what the
// programs decide before anything is drawn, so it needs no cairo.

#include <optional>
#include <string_view>

namespace kelto::printout::render {

enum class ImageFormat { Pdf, Png };

// The name that stands for standard output.
inline constexpr const char* kStandardOutput = "-";

// By the name's ending, .pdf or .png in either case.
std::optional<ImageFormat> FormatOfPath(std::string_view path);

}  // namespace kelto::printout::render
