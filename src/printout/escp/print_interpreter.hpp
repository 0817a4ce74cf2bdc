#pragma once
// The printer's side of the stream: an Epson ESC/P printer fed these bytes,
// reduced to what lands on the paper. It acts on printable CP437 bytes (32-126
// and 128-255), CR, LF, FF, ESC W (double width), ESC SI or SI (condensed),
// DC2 (condensed off), ESC M / ESC P (elite 12 cpi, pica 10 cpi), ESC @
// (reset), ESC 0 / ESC 2 / ESC 3 n (1/8, 1/6 or n/216 inch line spacing),
// ESC J n (feed n/216 inch now, the carriage where it is) and ESC C (page
// length). Every other control byte or command is stepped over whole and
// counted, never printed.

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
  int PaperFed() const { return Units(y_); }
  // The end of the stream: a command still cut off is stepped over as it
  // stands. The characters not yet taken, and the totals.
  PrintedStream Finish();

 private:
  // The paper is moved in thirds of a unit, 1/1080 inch, since ESC J and
  // ESC 3 count in 1/216 inch, five of them; a character is placed on the
  // unit its line reaches.
  using Thirds = std::int64_t;
  static constexpr Thirds kThirds = 3;
  static constexpr Thirds kFeedStep = 5;
  static int Units(Thirds at) { return static_cast<int>(at / kThirds); }

  struct Mode {
    bool doubleWidth = false;
    bool condensed = false;
    bool elite = false;
    Thirds lineSpacing = kLineSpacing6 * kThirds;
    Thirds pageLength = kDefaultPageLength * kThirds;
  };

  void Run(std::string_view bytes, bool last);
  std::size_t Step(std::string_view rest);
  std::size_t Escape(std::string_view rest);
  bool Command(std::string_view sequence);
  void Print(std::uint8_t code);
  bool PageLength(std::string_view sequence);
  void LineFeed(int lines = 1);
  void FormFeed();
  void Skip(std::size_t length);
  int CharWidth() const;

  Mode mode_;
  int x_ = 0;
  Thirds y_ = 0;
  int row_ = 0;
  Thirds topOfForm_ = 0;
  std::string pending_;  // a command cut off at the end of the last piece
  PrintedStream out_;
};

}  // namespace kelto::printout::escp
