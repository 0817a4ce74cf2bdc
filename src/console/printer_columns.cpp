#include "console/printer_columns.hpp"

namespace kelto::console {

void PrinterColumns::Append(std::string& out, std::string_view bytes) {
  for (char ch : bytes) {
    auto c = static_cast<unsigned char>(ch);
    out.push_back(ch);
    if (c == 13) {
      out.push_back(10);
      column_ = 0;
    } else if (c == 8) {
      if (column_ > 0) --column_;
    } else if (c >= 32 && ++column_ == kPrinterWidth) {
      out += "\r\n";
      column_ = 0;
    }
  }
}

void PrinterColumns::AppendLine(std::string& out, std::string_view bytes) {
  Append(out, bytes);
  Append(out, "\r");
}

}  // namespace kelto::console
