#pragma once
// The printer's side of the stream: an Epson ESC/P printer fed these bytes,
// reduced to what lands on the paper. It acts on printable CP437 bytes (32-126
// and 128-255), CR, LF, FF, ESC W (double width), ESC SI or SI (condensed),
// DC2 (condensed off), ESC @ (reset), ESC 0 / ESC 2 (1/8 or 1/6 inch line
// spacing) and ESC C (page length). Every other control byte or command is
// stepped over whole and counted, never printed.

#include <string_view>

#include "printout/printed_stream.hpp"

namespace kelto {

// The stream from a printer just switched on, the paper at a top of form.
PrintedStream InterpretPrintStream(std::string_view bytes);

}  // namespace kelto
