#pragma once
// Printouts as a file: a PDF with a page per rendered page, or a PNG at
// kPngDotsPerInch with the pages one below the other. Errors of the file
// come as std::system_error with the errno of the failed call; a picture
// larger than a PNG can be drawn is refused with std::length_error before
// the file is made; a file not finished is removed.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printout/sheets/label_layout.hpp"
#include "printout/escp/printed_stream.hpp"
#include "printout/render/image_format.hpp"
#include "printout/render/png_pages.hpp"

namespace kelto::printout::render {

// Writes path anew, in the format its name gives (PDF for any other name).
void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path);
// The same in format, whatever the name (a temporary file's, say).
void RenderToFile(const std::vector<printout::escp::PrintedStream>& printouts,
                  const printout::sheets::LabelLayout& layout, const std::string& path, ImageFormat format);

}  // namespace kelto::printout::render
