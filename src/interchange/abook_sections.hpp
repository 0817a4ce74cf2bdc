#pragma once
// The person sections of abook's addressbook file: after [format], one
// section per person ([0], [1], ...) of key=value lines, comment lines
// beginning with '#'.

#include <functional>
#include <string_view>

namespace kelto::interchange {

struct AbookSectionHandler {
  std::function<void(int line)> begin;                                    // a person's section starts on line
  std::function<void(std::string_view key, std::string_view value)> key;  // key in lower case, value as written
  std::function<bool()> finish;                                           // it ends; whether to read on
};

// Throws ReadError when text has no section.
void ForEachAbookSection(std::string_view text, const AbookSectionHandler& handler);

}  // namespace kelto::interchange
