// The locality line written from its parts in a form, and a CityStateZip
// read back into its parts where it reads as one of the known forms.

#include "model/locality_line.hpp"

#include <gtest/gtest.h>

#include "model/locality_parts_print.hpp"

namespace kelto::model {
namespace {

// Text between two parts is written only when something stands before it and the part after it is
// not empty. In "%T - %S %z" without a region, " - " goes with the region and the blank before the
// code stays, giving "Brasília 70002-900"; without a locality, ", " has nothing before it and is
// dropped too. Blanks around a part are trimmed.
TEST(FormatLocalityLine, AnEmptyPartGoesWithTheTextLeadingToIt) {
  struct {
    const char* form;
    LocalityParts parts;
    const char* line;
  } cases[] = {
      {"%T %S %z", {"Springfield", "IL", "62701"}, "Springfield IL 62701"},
      {"%T %S %z", {"Springfield", "", "62701"}, "Springfield 62701"},
      {"%T %S %z", {"", "", "62701"}, "62701"},
      {"%T %S %z", {"", "", ""}, ""},
      {"%T, %S %z", {"", "Tokyo", "100-8994"}, "Tokyo 100-8994"},
      {"%T, %S %z", {"Chiyoda-ku", "", "100-8994"}, "Chiyoda-ku 100-8994"},
      {"%T - %S %z", {"Brasília", "", "70002-900"}, "Brasília 70002-900"},
      {"%z %T", {" Berlin ", "Berlin", "10115"}, "10115 Berlin"},  // no region in the form
      {"%z %T %S", {"Roma", "RM", ""}, "Roma RM"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(FormatLocalityLine(c.form, c.parts), c.line);
  }
}

// A code at the end needs a region before it or a shape of its own, as in "SW1A 1AA"; plain digits
// after a town, as in "Springfield 62701", could be part of the name, so nothing is split off. A
// region directly after the town must be in capitals, which is why "il" fails, while "Tokyo" is
// taken after a comma. Runs of blanks inside a town shrink to one.
TEST(ParseCityStateZip, SplitsWhereTheLineReadsSoElseAllIsTheLocality) {
  struct {
    const char* line;
    LocalityParts parts;
  } cases[] = {
      {"Springfield IL 62701", {"Springfield", "IL", "62701"}},
      {"Springfield, IL 62701-1234", {"Springfield", "IL", "62701-1234"}},
      {"  San  Luis Obispo   CA 93401      ", {"San Luis Obispo", "CA", "93401"}},
      {"Ottawa ON K1A0B1", {"Ottawa", "ON", "K1A0B1"}},
      {"SYDNEY NSW 2000", {"SYDNEY", "NSW", "2000"}},
      {"London SW1A 1AA", {"London", "", "SW1A 1AA"}},
      {"Cork T12 X8N4", {"Cork", "", "T12 X8N4"}},
      {"10115 Berlin", {"Berlin", "", "10115"}},
      {"D-10115 Berlin", {"Berlin", "", "D-10115"}},
      {"1012 AB Amsterdam", {"Amsterdam", "", "1012 AB"}},
      {"1012AB Amsterdam", {"Amsterdam", "", "1012AB"}},
      {"8000 AARHUS C", {"AARHUS C", "", "8000"}},
      {"114 55 Stockholm", {"Stockholm", "", "114 55"}},
      {"00-950 Warszawa", {"Warszawa", "", "00-950"}},
      {"Sao Paulo - SP 01310-100", {"Sao Paulo", "SP", "01310-100"}},
      {"Chiyoda-ku, Tokyo 100-8994", {"Chiyoda-ku", "Tokyo", "100-8994"}},
      // Nothing that reads as a known form: all of it is the locality.
      {"New York", {"New York", "", ""}},
      {"Springfield 62701", {"Springfield 62701", "", ""}},
      {"Route 66", {"Route 66", "", ""}},
      {"Springfield il 62701", {"Springfield il 62701", "", ""}},
      {"62701", {"62701", "", ""}},
      {"   ", {"", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // All three parts are compared together, so a line that must not be split also has to leave
    // region and code empty.
    EXPECT_EQ(ParseCityStateZip(c.line), c.parts);
  }
}

}  // namespace
}  // namespace kelto::model
