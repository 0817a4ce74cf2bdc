#pragma once
// The column rule of the direct printer channel, apart from the channel so
// that a stream made without a console (the batch labels) comes out byte
// for byte as the programs send it: an LF after every CR, and a CR LF after
// the 80th printable byte of a line.

#include <string>
#include <string_view>

namespace kelto::console {

inline constexpr int kPrinterWidth = 80;

class PrinterColumns {
 public:
  // bytes as the channel sends them, appended to out.
  void Append(std::string& out, std::string_view bytes);
  // A line as PrinterLine sends it: the bytes and a CR (with its LF).
  void AppendLine(std::string& out, std::string_view bytes);
  void Reset() { column_ = 0; }

 private:
  int column_ = 0;  // printable bytes since the last CR
};

}  // namespace kelto::console
