#include "printout/escp/print_interpreter.hpp"

#include <cstdint>
#include <optional>
#include <utility>

#include "printout/escp/escape_sequences.hpp"

namespace kelto::printout::escp {
namespace {

constexpr char kEsc = 27;
constexpr char kLf = 10;
constexpr char kFf = 12;
constexpr char kCr = 13;
constexpr char kSi = 15;
constexpr char kDc2 = 18;

bool Printable(std::uint8_t code) { return code >= 32 && code != 127; }

// ESC W takes 0/1 or the digits "0"/"1"; anything else is not a width.
std::optional<bool> SwitchValue(char n) {
  if (n == 0 || n == '0') return false;
  if (n == 1 || n == '1') return true;
  return std::nullopt;
}

}  // namespace

PrintedStream InterpretPrintStream(std::string_view bytes) {
  PrintInterpreter printer;
  printer.Feed(bytes);
  return printer.Finish();
}

void PrintInterpreter::Feed(std::string_view bytes) {
  if (pending_.empty()) return Run(bytes, false);
  std::string joined = std::exchange(pending_, {});
  joined.append(bytes);
  Run(joined, false);
}

std::vector<PrintedChar> PrintInterpreter::TakePrinted() { return std::exchange(out_.chars, {}); }

PrintedStream PrintInterpreter::Finish() {
  Run(std::exchange(pending_, {}), true);
  out_.paperFed = Units(y_);
  return std::exchange(out_, {});
}

void PrintInterpreter::Run(std::string_view bytes, bool last) {
  while (!bytes.empty()) {
    if (!last && bytes.front() == kEsc && !EscapeSequenceLength(bytes)) {
      pending_ = bytes;
      return;
    }
    bytes.remove_prefix(Step(bytes));
  }
}

std::size_t PrintInterpreter::Step(std::string_view rest) {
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
  if (Printable(code))
    Print(code);
  else
    Skip(1);
  return 1;
}

std::size_t PrintInterpreter::Escape(std::string_view rest) {
  std::size_t length = EscapeSequenceLength(rest).value_or(rest.size());
  if (!Command(rest.substr(0, length))) Skip(length);
  return length;
}

// The commands acted on; false for any other (which is then skipped).
bool PrintInterpreter::Command(std::string_view sequence) {
  if (sequence.size() < 2) return false;
  auto parameter = static_cast<std::uint8_t>(sequence.size() > 2 ? sequence[2] : 0);
  switch (sequence[1]) {
    case 'W': {
      auto on = SwitchValue(static_cast<char>(parameter));
      if (on) mode_.doubleWidth = *on;
      return on.has_value();
    }
    case kSi: mode_.condensed = true; return true;
    case 'M': mode_.elite = true; return true;
    case 'P': mode_.elite = false; return true;
    case '0': mode_.lineSpacing = kLineSpacing8 * kThirds; return true;
    case '2': mode_.lineSpacing = kLineSpacing6 * kThirds; return true;
    case '3': mode_.lineSpacing = parameter * kFeedStep; return true;
    case 'J': y_ += parameter * kFeedStep; return true;
    case '@':
      mode_ = Mode{};
      topOfForm_ = y_;
      return true;
    case 'C': return PageLength(sequence);
    default: return false;
  }
}

// n lines at the current spacing, or NUL n: n inches. Either way the page
// now starts here. A page of no length is no page.
bool PrintInterpreter::PageLength(std::string_view sequence) {
  bool inInches = sequence.size() == 4;
  int n = static_cast<std::uint8_t>(sequence[sequence.size() - 1]);
  Thirds length = n * (inInches ? kUnitsPerInch * kThirds : mode_.lineSpacing);
  if (length == 0) return false;
  mode_.pageLength = length;
  topOfForm_ = y_;
  return true;
}

int PrintInterpreter::CharWidth() const {
  int width = mode_.condensed ? (mode_.elite ? kCondensedEliteWidth : kCondensedWidth)
                              : (mode_.elite ? kEliteWidth : kPicaWidth);
  return mode_.doubleWidth ? 2 * width : width;
}

void PrintInterpreter::Print(std::uint8_t code) {
  int width = CharWidth();
  // A full line buffer is printed and the paper fed before the character.
  if (x_ + width > kCarriageWidth) LineFeed();
  out_.chars.push_back({code, row_, x_, Units(y_), width});
  x_ += width;
}

// An ESC/P line feed also returns the carriage to the left margin.
void PrintInterpreter::LineFeed(int lines) {
  x_ = 0;
  y_ += lines * mode_.lineSpacing;
  row_ += lines;
}

// To the next top of form, counted as the lines it passes (none at a line
// spacing of nothing).
void PrintInterpreter::FormFeed() {
  Thirds intoPage = (y_ - topOfForm_) % mode_.pageLength;
  if (intoPage < 0) intoPage += mode_.pageLength;
  Thirds distance = mode_.pageLength - intoPage;
  int lines = mode_.lineSpacing > 0 ? static_cast<int>((distance + mode_.lineSpacing - 1) / mode_.lineSpacing) : 0;
  LineFeed(lines);
  y_ += distance - lines * mode_.lineSpacing;
}

void PrintInterpreter::Skip(std::size_t length) {
  ++out_.skippedSequences;
  out_.skippedBytes += static_cast<int>(length);
}

}  // namespace kelto::printout::escp
