#pragma once
// The cards of a vCard file, for the readers to gather each one's
// properties: a card runs from BEGIN:VCARD to END:VCARD, or to the next
// BEGIN or the end of the text when its END is missing.

#include <functional>
#include <string_view>

#include "interchange/vcard_properties.hpp"

namespace kelto::interchange {

struct VcardCardHandler {
  std::function<void(int line)> begin;                 // a card starts on line
  std::function<void(const VcardProperty&)> property;  // one of its properties
  std::function<bool()> finish;                        // it ends; whether to read on
};

// Throws ReadError when text holds no vCard.
void ForEachVcardCard(std::string_view text, const VcardCardHandler& handler);

}  // namespace kelto::interchange
