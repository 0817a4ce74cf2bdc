#pragma once
// One person's label as the batch labels hand it on, before it is put on
// the printer stream or drawn on a sheet: the lines in order, and what a
// report or a presorted mailing needs to name and order it.

#include <string>
#include <vector>

namespace kelto::keltoadr::batch {

struct LabelText {
  // The person as a report names them ("Christopher Smith"), UTF-8.
  std::string Who;
  // The label's lines, top to bottom. Cp437: the record's own lines as
  // Print a label sends them (code page 437, six of them, trailing blanks
  // kept), which go to the printer unchanged; otherwise UTF-8 as written.
  std::vector<std::string> Lines;
  bool Cp437 = false;
  // The destination's postal code and country code (ISO 3166-1 alpha-2, ""
  // unknown), for a presorted mailing.
  std::string PostalCode;
  std::string Country;
};

}  // namespace kelto::keltoadr::batch
