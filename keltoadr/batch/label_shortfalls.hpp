#pragma once
// What a label could not hold as given: a line cut, more lines than the
// label has, a character no font draws. Each is told on standard error with
// the person's name, and the command's status says some label fell short.

#include <string>
#include <vector>

namespace kelto::keltoadr::batch {

struct LabelShortfall {
  std::string Who;  // the label's person, as LabelText::Who
  std::string How;  // "street cut to 60 characters in condensed print"
};

using LabelShortfalls = std::vector<LabelShortfall>;

}  // namespace kelto::keltoadr::batch
