// An offset as it is written and where it is taken from: --offset, the
// destination's section of the configuration file, KELTO_OFFSET.

#include "printout/sheets/print_offset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "system/config_file.hpp"

namespace kelto::test {
namespace {

using printout::sheets::PrintOffset;

// An inch counts as 25.4 mm, so 0.1in comes out as 2.54, and -1in,+.5in as -25.4 and 12.7. The
// cases also fix what a length may look like: a bare 0 or -0 needs no unit, blanks may stand
// around the number and its unit, a plus sign is taken, and digits may be left out on one side of
// the point (.5in, 7.mm).
TEST(PrintOffset, WrittenWithItsUnits) {
  struct Case {
    const char* text;
    PrintOffset offset;
  };
  const std::vector<Case> cases = {
      {"1.5mm,-0.5mm", {1.5, -0.5}}, {"0.1in,0", {2.54, 0}},    {"0,0", {0, 0}},     {"-1in,+.5in", {-25.4, 12.7}},
      {" 2 mm , 3mm ", {2, 3}},      {"0mm,25.4mm", {0, 25.4}}, {"-0,7.mm", {0, 7}},
  };
  for (const Case& c : cases) {
    auto parsed = printout::sheets::ParsePrintOffset(c.text);
    // The result holds either an offset or a message. The message is fetched only when the
    // assertion fails, because std::get throws on the alternative that is not held.
    ASSERT_TRUE(std::holds_alternative<PrintOffset>(parsed)) << c.text << ": " << std::get<std::string>(parsed);
    EXPECT_DOUBLE_EQ(std::get<PrintOffset>(parsed).RightMm, c.offset.RightMm) << c.text;
    EXPECT_DOUBLE_EQ(std::get<PrintOffset>(parsed).DownMm, c.offset.DownMm) << c.text;
  }
}

// A fault in one half quotes that half alone, while a wrong number of halves quotes the whole
// text. A lone comma gives two empty halves, so the complaint is about ''. The bound takes in the
// inch itself: 25.4mm passes in the test above, while 25.5mm and -1.01in (-25.654 mm) are refused.
TEST(PrintOffset, RefusedWithWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"1.5,0", "'1.5' needs its unit: mm or in (1.5mm)"},
      {"0,-2", "'-2' needs its unit: mm or in (-2mm)"},
      {"1cm,0", "'1cm' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {"mm,0", "'mm' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {"1e1mm,0", "'1e1mm' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {"1..2mm,0", "'1..2mm' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {"infmm,0", "'infmm' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {",", "'' is not a length: a number and mm or in (1.5mm, 0.1in)"},
      {"1mm", "'1mm' is not RIGHT,DOWN (1.5mm,-0.5mm)"},
      {"1mm,2mm,3mm", "'1mm,2mm,3mm' is not RIGHT,DOWN (1.5mm,-0.5mm)"},
      {"0,25.5mm", "'25.5mm' is more than an inch (25.4mm) off"},
      {"-1.01in,0", "'-1.01in' is more than an inch (25.4mm) off"},
  };
  for (const Case& c : cases) {
    auto parsed = printout::sheets::ParsePrintOffset(c.text);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
    EXPECT_EQ(std::get<std::string>(parsed), c.message) << c.text;
  }
}

// The first source that gives an offset decides, and a bad value there is an error, not a reason
// to try the next. Sources behind it are not judged: labels.prn has a bad section, yet a good
// option still wins.
TEST(PrintOffset, TakenFromTheOptionThenTheDestinationsSectionThenTheVariable) {
  // The bad offset stands on the fourth line of this text, which is named "cfg", so its error
  // begins with cfg:4. A line added above it changes that number.
  const sys::ConfigFile config =
      sys::ConfigFile::Parse("[printer /dev/usb/lp0]\noffset = 1mm,2mm\n[printer labels.prn]\noffset = 3mm\n", "cfg");
  struct Case {
    const char* what;
    std::optional<std::string> option;
    std::string destination;
    const char* environment;
    std::variant<PrintOffset, std::string> chosen;
  };
  const std::vector<Case> cases = {
      {"the option first", "0.5mm,0", "/dev/usb/lp0", "4mm,4mm", PrintOffset{0.5, 0}},
      {"the destination's section", std::nullopt, "/dev/usb/lp0", "4mm,4mm", PrintOffset{1, 2}},
      {"another destination: the variable", std::nullopt, "/dev/lp0", "4mm,4mm", PrintOffset{4, 4}},
      {"nothing given: none", std::nullopt, "/dev/lp0", nullptr, PrintOffset{}},
      {"an empty variable is unset", std::nullopt, "/dev/lp0", "", PrintOffset{}},
      {"a bad option", "2,0", "/dev/usb/lp0", nullptr, "--offset: '2' needs its unit: mm or in (2mm)"},
      {"a bad variable", std::nullopt, "x.prn", "2in", "KELTO_OFFSET: '2in' is not RIGHT,DOWN (1.5mm,-0.5mm)"},
      {"a bad section, told by its line", std::nullopt, "labels.prn", nullptr,
       "cfg:4: '3mm' is not RIGHT,DOWN (1.5mm,-0.5mm)"},
      {"the option passes over a bad section", "1mm,1mm", "labels.prn", nullptr, PrintOffset{1, 1}},
  };
  // Comparing variants checks which alternative is held as well as its value, so an error cannot
  // pass for an offset.
  for (const Case& c : cases)
    EXPECT_EQ(printout::sheets::ChoosePrintOffset(c.option, c.destination, c.environment, config), c.chosen) << c.what;
}

}  // namespace
}  // namespace kelto::test
