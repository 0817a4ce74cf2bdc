// keltoadr add-email: the people of a mail message added as contacts by
// their address, an address already held told as known, a name already on
// file with another address another person.

#include <gtest/gtest.h>

#include <sstream>

#include "export_store_fixture.hpp"
#include "keltoadr/batch/add_email_command.hpp"
#include "model/contact_schema.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::ReadFile;

BatchRun AddEmail(const std::string& message, std::vector<std::string> options = {}) {
  std::istringstream in(message);
  std::ostringstream out, err;
  launch::Arguments arguments;
  for (std::string& option : options) arguments.options.emplace_back(std::move(option), "");
  const int status = RunAddEmail(arguments, in, out, err);
  return {status, out.str(), err.str()};
}

// Who is on file: slot, given name, family name and e-mail addresses a line.
std::string OnFile() { return Keltoadr({"list", "--format", "tsv", "--fields", "slot,given,family,emails"}).out; }

class AddEmailTo : public InDataDir {};

TEST_F(AddEmailTo, AnEmptyDatabaseTheSenderAsTheImportSplitsAName) {
  struct {
    const char* from;
    std::string told, onFile;
  } const cases[] = {
      {"Ann Smith <ann@example.org>", "added Ann Smith <ann@example.org>", "1\tAnn\tSmith\tann@example.org\n"},
      {"=?ISO-8859-1?Q?J=F6rg_M=FCller?= <jm@example.de>", "added Jörg Müller <jm@example.de>",
       "1\tJörg\tMüller\tjm@example.de\n"},
      {"=?UTF-8?B?w4lsb2RpZSBkZSBMYSBUb3Vy?= <elodie@example.fr>", "added Élodie de La Tour <elodie@example.fr>",
       "1\tÉlodie de La\tTour\telodie@example.fr\n"},
      {"bob.jones@example.com", "added <bob.jones@example.com>", "1\t\tbob.jones\tbob.jones@example.com\n"},
      {"\"Cher\" <cher@example.com>", "added Cher <cher@example.com>", "1\t\tCher\tcher@example.com\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    std::filesystem::remove(model::kNamesFile);
    std::filesystem::remove(model::kContactStoreFile);
    BatchRun run = AddEmail(std::string("From: ") + c.from + "\nTo: someone@example.net\n\nHello\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "keltoadr add-email: " + c.told + "\n");
    EXPECT_EQ(OnFile(), c.onFile);
  }
}

class AddEmailBeside : public InDataDir {
 protected:
  AddEmailBeside() { WriteStoredContacts({MaryStJohn()}); }
};

// Held already, case aside: told, and neither file written (the first run
// may bring the store up to names.dat, as any change does).
TEST_F(AddEmailBeside, AnAddressAlreadyHeldIsKnown) {
  const std::string message = "From: M. St John <MARY@Example.org>\n\n";
  AddEmail(message);
  const std::string names = ReadFile(model::kNamesFile), store = ReadFile(model::kContactStoreFile);
  BatchRun run = AddEmail(message);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "keltoadr add-email: MARY@Example.org is known already\n");
  EXPECT_TRUE(ReadFile(model::kNamesFile) == names) << "names.dat written";
  EXPECT_TRUE(ReadFile(model::kContactStoreFile) == store) << "the store written";
}

// The same name with no address in common is someone else, added beside
// her (keltoadr add would refuse the name).
TEST_F(AddEmailBeside, TheSameNameAtAnotherAddressIsAnotherPerson) {
  BatchRun run = AddEmail("From: Mary St John <mary@elsewhere.example>\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(OnFile(), "2\tMary St\tJohn\tmary@elsewhere.example\n1\tMary\tSt John\tmary@example.org\n");
  EXPECT_NE(Keltoadr({"query", "mary@else"}).out.find("\nmary@elsewhere.example\tMary St John\t\n"), std::string::npos);
}

TEST_F(AddEmailBeside, WithAllToAndCcToo) {
  const std::string message =
      "From: Ann <ann@example.org>\n"
      "To: mary@example.org, Bob <bob@example.com>\n"
      "Cc: Ann <ANN@example.org>\n\n";
  BatchRun from = AddEmail(message);
  EXPECT_EQ(from.out, "keltoadr add-email: added Ann <ann@example.org>\n");
  BatchRun all = AddEmail(message, {"all"});
  EXPECT_EQ(all.status, 0);
  EXPECT_EQ(all.out,
            "keltoadr add-email: ann@example.org is known already\n"
            "keltoadr add-email: mary@example.org is known already\n"
            "keltoadr add-email: added Bob <bob@example.com>\n");
  EXPECT_EQ(OnFile(), "2\t\tAnn\tann@example.org\n3\t\tBob\tbob@example.com\n1\tMary\tSt John\tmary@example.org\n");
}

// A database of records alone gets its store as keltoadr add makes it.
TEST_F(AddEmailTo, ADatabaseWithoutAStore) {
  model::test::WriteFile(model::kNamesFile,
                         model::test::RecordsBytes({model::MakeRecord("ANN", "SMITH", "1 ELM ST", "DOVER", 1)}));
  BatchRun run = AddEmail("From: Ann Smith <ann@example.org>\n\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(OnFile(), "1\tANN\tSMITH\t\n2\tAnn\tSmith\tann@example.org\n");
}

TEST_F(AddEmailTo, AMessageThatNamesNobody) {
  for (const char* message : {"", "Subject: hi\n\nFrom: a@b.example\n", "From: undisclosed-recipients:;\n\n"}) {
    SCOPED_TRACE(message);
    BatchRun run = AddEmail(message);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "keltoadr add-email: the message names no e-mail address in From:\n");
    EXPECT_FALSE(std::filesystem::exists(model::kNamesFile));
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
