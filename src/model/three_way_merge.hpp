#pragma once
// The three-way merge of a contact changed on two sides since the version
// both last agreed on (the base). Each one-valued part (the name, nickname,
// organisation, title, birthday, note) takes the side that changed it;
// changed on both to different values, the preferred side wins and the
// other's value is kept in the merged contact as a lost-value property
// (kLostProperty), which is shown but never sent. The lists (addresses,
// phones, e-mail addresses, URLs, the properties kept verbatim) are merged
// item by item: the remote side's order, less what either side removed,
// with what either side added; an item that both sides replaced at its
// place, each with another value, is a conflict as above.

#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::model {

enum class MergeWinner { Remote, Local };

struct MergeConflict {
  std::string Part;  // "NOTE", "N", ...
  std::string Kept;
  std::string Lost;

  bool operator==(const MergeConflict&) const = default;
};

struct MergedContact {
  Contact Person;
  std::vector<MergeConflict> Conflicts;
};

// The property a value that lost a conflict is kept as:
// "X-KELTO-LOST;PART=NOTE:the value".
inline constexpr const char* kLostProperty = "X-KELTO-LOST";

MergedContact MergeThreeWays(const Contact& base, const Contact& local, const Contact& remote, MergeWinner prefer);

// person without its lost-value properties: what goes to the server and
// what is compared with the base.
Contact WithoutLostValues(Contact person);
// Only its lost-value properties.
std::vector<std::string> LostValues(const Contact& person);

}  // namespace kelto::model
