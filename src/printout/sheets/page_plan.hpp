#pragma once
// Which labels of which printout go on each rendered page. Every printout
// starts on a fresh page. On continuous stock a printout takes every label
// the paper reached; on a sheet only the labels up to the last one with ink
// on it, so the feed after a label wastes no cell.

#include <vector>

#include "printout/sheets/label_layout.hpp"
#include "printout/escp/printed_stream.hpp"

namespace kelto::printout::sheets {

struct PagePlan {
  const printout::escp::PrintedStream* printout;
  int firstLabel;  // label k holds the feed from k to k + 1 inches
  int labelCount;
};

// A blank glyph leaves no ink.
bool LeavesInk(const printout::escp::PrintedChar& c);

// The label a character is printed on.
inline int LabelOf(const printout::escp::PrintedChar& c) { return c.y / printout::escp::kUnitsPerInch; }

// At least one page per printout, even for one that printed nothing.
std::vector<PagePlan> PlanPages(const std::vector<printout::escp::PrintedStream>& printouts, const LabelLayout& layout);

}  // namespace kelto::printout::sheets
