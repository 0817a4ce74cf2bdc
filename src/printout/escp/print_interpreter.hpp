#pragma once
// The printer's side of the stream: an Epson ESC/P printer fed these bytes,
// reduced to what lands on the paper. It acts on printable CP437 bytes (32-126
// and 128-255), CR, LF, FF, ESC W (double width), ESC SI or SI (condensed),
// DC2 (condensed off), ESC @ (reset), ESC 0 / ESC 2 (1/8 or 1/6 inch line
// spacing) and ESC C (page length). Every other control byte or command is
// stepped over whole and counted, never printed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "printout/escp/printed_stream.hpp"

namespace kelto::printout::escp {

// The stream from a printer just switched on, the paper at a top of form.
PrintedStream InterpretPrintStream(std::string_view bytes);

// The same printer fed its stream piece by piece, for a printout too long
// to hold whole: the characters can be taken as they are printed. A command
// cut off at the end of a piece waits for the rest of it.
class PrintInterpreter {
 public:
  void Feed(std::string_view bytes);
  // The characters printed since the last call, in order; their y never
  // goes down, since the paper only feeds forwards.
  std::vector<PrintedChar> TakePrinted();
  // Where the paper stands now.
  int PaperFed() const { return y_; }
  // The end of the stream: a command still cut off is stepped over as it
  // stands. The characters not yet taken, and the totals.
  PrintedStream Finish();

 private:
  struct Mode {
    bool doubleWidth = false;
    bool condensed = false;
    int lineSpacing = kLineSpacing6;
    int pageLength = kDefaultPageLength;
  };

  void Run(std::string_view bytes, bool last);
  std::size_t Step(std::string_view rest);
  std::size_t Escape(std::string_view rest);
  bool Command(std::string_view sequence);
  void Print(std::uint8_t code);
  void LineFeed(int lines = 1);
  void FormFeed();
  void Skip(std::size_t length);
  int CharWidth() const;

  Mode mode_;
  int x_ = 0;
  int y_ = 0;
  int row_ = 0;
  int topOfForm_ = 0;
  std::string pending_;  // a command cut off at the end of the last piece
  PrintedStream out_;
};

}  // namespace kelto::printout::escp
