// ParseNumberItem on any entry: blanks never matter, a refused entry gives
// 0, an accepted one is made of number characters only and reads back from
// its decimal form, and a minus sign negates (within 16-bit range).

#include <string>

#include "text/input_items.hpp"
#include "fuzz/check.hpp"

using kelto::fuzz::Require;
using kelto::text::NumberItem;
using kelto::text::ParseNumberItem;
using Status = NumberItem::Status;

namespace {

bool operator==(const NumberItem& a, const NumberItem& b) { return a.status == b.status && a.value == b.value; }

std::string WithoutBlanks(std::string_view entry) {
  std::string bare;
  for (char c : entry)
    if (c != ' ') bare.push_back(c);
  return bare;
}

void CheckNegated(const std::string& bare, const NumberItem& item) {
  if (bare.empty() || bare[0] == '+' || bare[0] == '-') return;
  NumberItem negated = ParseNumberItem("-" + bare);
  if (item.status == Status::Ok)
    Require(negated.status == Status::Ok && negated.value == -item.value, "-x is not the negation of x");
  else if (item.status == Status::Redo)
    Require(negated.status == Status::Redo, "-x accepted where x is refused");
  else
    Require(negated.status == Status::Overflow || negated == NumberItem{Status::Ok, -32768},
            "-x in range where x overflows");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view entry = kelto::fuzz::AsText(data, size);
  NumberItem item = ParseNumberItem(entry);
  std::string bare = WithoutBlanks(entry);
  Require(ParseNumberItem(bare) == item, "blanks change the number");
  if (item.status != Status::Ok) {
    Require(item.value == 0, "a refused entry has a value");
  } else {
    Require(bare.find_first_not_of("0123456789+-.EeDd") == std::string::npos, "accepted a non-number character");
    Require(ParseNumberItem(std::to_string(item.value)) == item, "the value does not read back");
  }
  CheckNegated(bare, item);
  return 0;
}
