#pragma once
// A printout as runs of text: the characters of one line at one pitch that
// stand side by side, blanks at either end dropped, so a test reads
// {row, inches from the margin, cpi, "text"}.

#include <ostream>
#include <string>
#include <vector>

#include "printout/escp/printed_stream.hpp"

namespace kelto::test {

struct PrintedRun {
  int row;
  double left;   // inches
  double pitch;  // characters per inch
  std::string text;
  bool operator==(const PrintedRun& o) const;
};

std::ostream& operator<<(std::ostream& os, const PrintedRun& run);

std::vector<PrintedRun> Runs(const printout::escp::PrintedStream& printout);

}  // namespace kelto::test
