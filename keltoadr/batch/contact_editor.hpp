#pragma once
// A contact edited as a vCard in the user's editor ($VISUAL, else $EDITOR,
// else vi), as keltoadr edit and add do it: the card is written to a file
// of a private temporary folder, the editor started on it and waited for,
// and the file read back with the import's reader. A card that does not
// read as one person with a name is shown for what is wrong, and the user
// chooses on the terminal to edit it again or leave everything unchanged.
// Nothing here holds the lock: the editor may run for hours.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch {

// Where a command asks the user; terminal false when standard input is not
// one, and nothing is asked then.
struct Conversation {
  std::istream& in;
  std::ostream& out;
  bool terminal = false;
};

// The editor's command line split into words as the user's shell splits a
// simple command (quotes, backslashes, variables; no command substitution),
// never run through a shell. Nothing, with problem set, when it cannot be.
std::optional<std::vector<std::string>> EditorCommand(std::string& problem);

enum class CardEnd {
  Changed,    // the card read back differs: contact holds it
  Unchanged,  // saved as it was written
  Left,       // the user chose to leave it, or the editor failed
};

struct EditedCard {
  CardEnd end = CardEnd::Left;
  model::Contact contact;
};

// card (a vCard's text) edited until it reads back as one named contact or
// the user leaves it; what went wrong is told on talk.out. Throws
// kelto::sys::Failure when the file or the editor cannot be had.
EditedCard EditCard(const std::string& card, Conversation& talk);

}  // namespace kelto::keltoadr::batch
