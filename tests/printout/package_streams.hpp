#pragma once
// The printer streams the two programs send, byte for byte, built here from
// their rules so the printout tests stand apart from the programs.

#include <string>
#include <vector>

namespace kelto::test {

inline const std::string kDoubleOn = "\x1bW1";
inline const std::string kDoubleOff = "\x1bW0";
inline const std::string kCondensedOn = "\x1b\x0f";
inline const std::string kCondensedOff = "\x12";

// One PrinterLine: the bytes, then CR LF.
inline std::string Line(const std::string& s) { return s + "\r\n"; }

// Each copy: the label's lines (count of them, the missing ones empty as
// the user left them), then two empty lines.
inline std::string Copies(std::vector<std::string> lines, std::size_t count, int copies) {
  lines.resize(count);
  std::string one;
  for (const std::string& line : lines) one += Line(line);
  one += Line("") + Line("");
  std::string all;
  for (int i = 0; i < copies; ++i) all += one;
  return all;
}

inline std::string StandardJob(const std::vector<std::string>& lines, int copies) { return Copies(lines, 4, copies); }

inline std::string DoubleJob(const std::vector<std::string>& lines, int copies) {
  return Line(kDoubleOn) + Copies(lines, 4, copies) + Line(kDoubleOff);
}

inline std::string CompressedJob(const std::vector<std::string>& lines, int copies) {
  return Line(kCondensedOn) + Copies(lines, 8, copies) + Line(kCondensedOff);
}

inline std::string EnvelopeJob(const std::string& name, const std::string& street, const std::string& city,
                               const std::string& zip) {
  return Line(kDoubleOn) + Line(name) + Line(street) + Line(city) + Line(std::string(14, ' ') + zip) + Line(kDoubleOff);
}

inline std::string PrinterTestLabel() {
  return Line(kDoubleOn) + Line("Line 1 TEST - KELTO 5.01") + Line("        Line 2") +
         Line("123456789012345678901234") + Line("                 -Thanks") + Line("") + Line("") + Line(kDoubleOff);
}

// The four fields at their full widths (10, 15, 25, 30), two empty lines.
inline std::string DatabaseLabel(const std::string& first, const std::string& last, const std::string& street,
                                 const std::string& city) {
  auto field = [](const std::string& s, std::size_t width) { return (s + std::string(width, ' ')).substr(0, width); };
  return Copies({field(first, 10), field(last, 15), field(street, 25), field(city, 30)}, 4, 1);
}

}  // namespace kelto::test
