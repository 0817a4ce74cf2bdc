#pragma once
// Print a label: the record the search chose, sent to the printer as a
// four-line address label.

#include "keltoadr/search.hpp"

namespace kelto::keltoadr {

// Six lines on the "LPT1:" channel, each ending in CR LF: FirstName,
// LastName, Street and CityStateZip at their full widths (trailing blanks
// included, no escape sequences, so the printer keeps its lettering), then
// two empty lines; a Pause; the channel closed. No key is waited for.
//
// A printer failure propagates as a Failure whose message is the printer
// message with its cause, cut to row 25's width ("Device unavailable: no
// printer set (KELTO_PRINTER)"), with the channel closed, so the next print
// opens the printer afresh.
void PrintSelectedRecord(const ChosenRecord& chosen);

}  // namespace kelto::keltoadr
