/*
 * Adds the people a mail message names to the contacts. RunAddEmail reads the whole message and
 * extracts its mailboxes before it touches the database, then passes them one by one to AddOne,
 * which makes a contact with MailContact and stores it. Each mailbox has its own outcome, and the
 * worst of them becomes the exit status.
 */
#include "keltoadr/batch/add_email_command.hpp"

#include <iostream>
#include <iterator>

#include "interchange/contact_text.hpp"
#include "interchange/person_builder.hpp"
#include "keltoadr/batch/contact_command.hpp"
#include "model/contact_commands.hpp"

namespace kelto::keltoadr::batch {
namespace {

constexpr std::string_view kName = "keltoadr add-email";

constexpr std::string_view kDescription =
    "Reads a mail message on standard input and adds its sender (From:; with\n"
    "--all, every person of To: and Cc: too) as a new person when no contact\n"
    "holds that e-mail address yet; an address already held is told as known.\n"
    "Encoded names (=?UTF-8?Q?...?=, any character set) are decoded; the name is\n"
    "split at its last blank into given and family name, as the import splits a\n"
    "vCard's FN, and a bare address is named by its part before the @. Someone of\n"
    "a name already on file with no e-mail address in common is another person\n"
    "and is added. Each is stored as keltoadr add stores a person.";

constexpr std::string_view kEpilogue =
    "Exit status: 0 when every address was added or known, 1 when the message\n"
    "names nobody or one could not be added, 2 for a usage error.\n";

launch::CommandSyntax Syntax() {
  return {.name = "add-email",
          .usage = {"[--all] < MESSAGE"},
          .description = kDescription,
          .options = {{"all", 'a', "", "take To: and Cc: too, not only From:"}},
          .epilogue = kEpilogue};
}

std::string Shown(const interchange::MailAddress& mailbox) {
  return mailbox.Name.empty() ? "<" + mailbox.Address + ">" : mailbox.Name + " <" + mailbox.Address + ">";
}

// One mailbox added or told as known; its status.
int AddOne(const interchange::MailAddress& mailbox, Conversation& talk) {
  // Opened anew for each mailbox, so each is a change of its own: one that fails does not undo
  // those added before it.
  model::DatabaseFiles files;
  const model::ChangeResult result = model::AddMailContactShared(files, MailContact(mailbox));
  TellBroughtUp(kName, files, talk);
  // An address already held counts as success, so it is answered here with 0 and does not reach
  // ToldOutcome.
  if (result == model::ChangeResult::Duplicate) {
    talk.out << kName << ": " << mailbox.Address << " is known already\n";
    return 0;
  }
  if (result == model::ChangeResult::Done) talk.out << kName << ": added " << Shown(mailbox) << "\n";
  return ToldOutcome(kName, result, talk);
}

}  // namespace

model::Contact MailContact(const interchange::MailAddress& mailbox) {
  model::Contact contact;
  std::string name = mailbox.Name;
  // Cut at the last @, since a quoted local part may hold one itself. Without any @, rfind gives
  // npos and the whole address becomes the name.
  if (interchange::IsBlank(name)) name = mailbox.Address.substr(0, mailbox.Address.rfind('@'));
  std::tie(contact.Name.Given, contact.Name.Family) = interchange::SplitFullName(name);
  // Built from the two parts just split, not copied from the mailbox, so that the formatted name
  // agrees with them.
  contact.Name.Formatted = interchange::JoinWithBlanks({contact.Name.Given, contact.Name.Family});
  contact.Emails = {{mailbox.Address, {}}};
  return contact;
}

int RunAddEmail(const launch::Arguments& arguments, std::istream& in, std::ostream& out, std::ostream& err) {
  const std::string message{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const auto fields = arguments.Has("all") ? interchange::MailFields::FromToCc : interchange::MailFields::From;
  std::vector<interchange::MailAddress> mailboxes;
  // Problems in reading the message are told on err; the Conversation made further down tells the
  // outcome of each mailbox on out.
  Conversation told{in, err, false};
  // The lambda itself returns 0, so any other status comes from Reporting and ends the command
  // before a contact is stored.
  if (const int status = Reporting(kName, told, [&] {
        mailboxes = interchange::MailAddresses(message, fields);
        return 0;
      }))
    return status;
  // Without this test the loop below would not run and a message naming nobody would end with 0.
  if (mailboxes.empty()) {
    err << kName << ": the message names no e-mail address" << (arguments.Has("all") ? "" : " in From:") << "\n";
    return 1;
  }
  Conversation talk{in, out, false};
  // Holds the highest status so far, and the loop goes on after a failure: outcomes 0, 1, 0 store
  // the first and third person and exit with 1.
  int status = 0;
  for (const interchange::MailAddress& mailbox : mailboxes)
    status = std::max(status, Reporting(kName, talk, [&] { return AddOne(mailbox, talk); }));
  return status;
}

launch::Subcommand AddEmailCommand() {
  return {Syntax(), "add the sender of the mail message on standard input as a contact",
          [](const launch::Arguments& arguments, std::ostream& out, std::ostream& err) {
            return RunAddEmail(arguments, std::cin, out, err);
          }};
}

}  // namespace kelto::keltoadr::batch
