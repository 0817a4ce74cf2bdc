/*
 * Compares the end of a name with each known ending in turn, giving nothing when none fits.
 */
#include "printout/render/image_format.hpp"

#include <algorithm>

namespace kelto::printout::render {

std::optional<ImageFormat> FormatOfPath(std::string_view path) {
  auto ends_with = [path](std::string_view ending) {
    // The name must be longer than the ending, so a bare .pdf has no format; | 0x20 turns P into
    // p.
    return path.size() > ending.size() && std::equal(ending.begin(), ending.end(), path.end() - ending.size(),
                                                     [](char a, char b) { return a == (b | 0x20); });
  };
  if (ends_with(".pdf")) return ImageFormat::Pdf;
  if (ends_with(".png")) return ImageFormat::Png;
  return std::nullopt;
}

}  // namespace kelto::printout::render
