// ParseTextItem on any entry: the item is a piece of the entry; unquoted it
// has no comma and no blank at either end, quoted no quote; quoting it or
// adding leading blanks gives it back; only a comma or a quote makes an
// entry more than one item.

#include <string>

#include "text/input_items.hpp"
#include "fuzz/check.hpp"

using kelto::fuzz::Require;
using kelto::text::ParseTextItem;

namespace {

bool StartsQuoted(std::string_view entry) {
  auto start = entry.find_first_not_of(' ');
  return start != std::string_view::npos && entry[start] == '"';
}

void CheckItem(std::string_view entry, const std::string& item) {
  Require(entry.find(item) != std::string_view::npos, "the item is not a piece of the entry");
  if (StartsQuoted(entry)) {
    Require(item.find('"') == std::string::npos, "a quoted item holds a quote");
  } else {
    Require(item.find(',') == std::string::npos, "an unquoted item holds a comma");
    Require(item.empty() || (item.front() != ' ' && item.back() != ' '), "an unquoted item keeps a blank at an end");
  }
  if (item.find('"') == std::string::npos)
    Require(ParseTextItem("\"" + item + "\"") == item, "the quoted item does not read back");
  Require(ParseTextItem("  " + std::string(entry)) == item, "leading blanks change the item");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view entry = kelto::fuzz::AsText(data, size);
  auto item = ParseTextItem(entry);
  if (item)
    CheckItem(entry, *item);
  else
    Require(entry.find_first_of(",\"") != std::string_view::npos, "refused an entry with no comma or quote");
  return 0;
}
