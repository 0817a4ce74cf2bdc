#include "printout/print_interpreter.hpp"

#include <cstdint>
#include <optional>

#include "printout/escape_sequences.hpp"

namespace kelto {
namespace {

constexpr char kEsc = 27;
constexpr char kLf = 10;
constexpr char kFf = 12;
constexpr char kCr = 13;
constexpr char kSi = 15;
constexpr char kDc2 = 18;

struct PrintMode {
  bool doubleWidth = false;
  bool condensed = false;
  int lineSpacing = kLineSpacing6;
  int pageLength = kDefaultPageLength;
};

class PrinterState {
 public:
  PrintedStream Run(std::string_view bytes);

 private:
  std::size_t Step(std::string_view rest);
  std::size_t Escape(std::string_view rest);
  bool Command(std::string_view sequence);
  void Print(std::uint8_t code);
  void LineFeed(int lines = 1);
  void FormFeed();
  void Skip(std::size_t length);
  int CharWidth() const;

  PrintMode mode_;
  int x_ = 0;
  int y_ = 0;
  int row_ = 0;
  int topOfForm_ = 0;
  PrintedStream out_;
};

bool Printable(std::uint8_t code) { return code >= 32 && code != 127; }

// ESC W takes 0/1 or the digits "0"/"1"; anything else is not a width.
std::optional<bool> SwitchValue(char n) {
  if (n == 0 || n == '0') return false;
  if (n == 1 || n == '1') return true;
  return std::nullopt;
}

PrintedStream PrinterState::Run(std::string_view bytes) {
  while (!bytes.empty()) bytes.remove_prefix(Step(bytes));
  out_.paperFed = y_;
  return std::move(out_);
}

std::size_t PrinterState::Step(std::string_view rest) {
  auto code = static_cast<std::uint8_t>(rest.front());
  switch (rest.front()) {
    case kCr: x_ = 0; return 1;
    case kLf: LineFeed(); return 1;
    case kFf: FormFeed(); return 1;
    case kSi: mode_.condensed = true; return 1;
    case kDc2: mode_.condensed = false; return 1;
    case kEsc: return Escape(rest);
    default: break;
  }
  if (Printable(code)) Print(code);
  else Skip(1);
  return 1;
}

std::size_t PrinterState::Escape(std::string_view rest) {
  std::size_t length = EscapeSequenceLength(rest).value_or(rest.size());
  if (!Command(rest.substr(0, length))) Skip(length);
  return length;
}

// The commands acted on; false for any other (which is then skipped).
bool PrinterState::Command(std::string_view sequence) {
  if (sequence.size() < 2) return false;
  char parameter = sequence.size() > 2 ? sequence[2] : 0;
  switch (sequence[1]) {
    case 'W': {
      auto on = SwitchValue(parameter);
      if (on) mode_.doubleWidth = *on;
      return on.has_value();
    }
    case kSi: mode_.condensed = true; return true;
    case '0': mode_.lineSpacing = kLineSpacing8; return true;
    case '2': mode_.lineSpacing = kLineSpacing6; return true;
    case '@':
      mode_ = PrintMode{};
      topOfForm_ = y_;
      return true;
    case 'C': {
      // n lines at the current spacing, or NUL n: n inches. Either way the
      // page now starts here.
      bool in_inches = sequence.size() == 4;
      int n = static_cast<std::uint8_t>(sequence[sequence.size() - 1]);
      if (n == 0) return false;
      mode_.pageLength = n * (in_inches ? kUnitsPerInch : mode_.lineSpacing);
      topOfForm_ = y_;
      return true;
    }
    default: return false;
  }
}

int PrinterState::CharWidth() const {
  int width = mode_.condensed ? kCondensedWidth : kPicaWidth;
  return mode_.doubleWidth ? 2 * width : width;
}

void PrinterState::Print(std::uint8_t code) {
  int width = CharWidth();
  // A full line buffer is printed and the paper fed before the character.
  if (x_ + width > kCarriageWidth) LineFeed();
  out_.chars.push_back({code, row_, x_, y_, width});
  x_ += width;
}

// An ESC/P line feed also returns the carriage to the left margin.
void PrinterState::LineFeed(int lines) {
  x_ = 0;
  y_ += lines * mode_.lineSpacing;
  row_ += lines;
}

// To the next top of form, counted as the lines it passes.
void PrinterState::FormFeed() {
  int into_page = (y_ - topOfForm_) % mode_.pageLength;
  if (into_page < 0) into_page += mode_.pageLength;
  int distance = mode_.pageLength - into_page;
  int lines = (distance + mode_.lineSpacing - 1) / mode_.lineSpacing;
  LineFeed(lines);
  y_ += distance - lines * mode_.lineSpacing;
}

void PrinterState::Skip(std::size_t length) {
  ++out_.skippedSequences;
  out_.skippedBytes += static_cast<int>(length);
}

}  // namespace

PrintedStream InterpretPrintStream(std::string_view bytes) { return PrinterState{}.Run(bytes); }

}  // namespace kelto
