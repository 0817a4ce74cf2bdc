#pragma once
// keltoadr add-email [--all]: the sender of the mail message on standard
// input (with --all, every person of To: and Cc: too) added as a contact
// when no contact holds that address yet, for a mail reader's macro.

#include <iosfwd>

#include "launch/command_line.hpp"
#include "model/contact.hpp"
#include "interchange/mail_addresses.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand AddEmailCommand();

// The contact a mailbox makes: the display name split into given and family
// name as the import splits a vCard's FN, the local part for a bare address.
model::Contact MailContact(const interchange::MailAddress& mailbox);

// The run with the message read from in (the tests give theirs).
int RunAddEmail(const launch::Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace kelto::keltoadr::batch
