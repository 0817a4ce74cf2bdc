// The people a mail message's header names: address lists as RFC 5322
// writes them (quoted and encoded names, comments, groups, folded lines)
// and encoded words in several charsets decoded to UTF-8.

#include <gtest/gtest.h>

#include "interchange/mail_addresses.hpp"

namespace kelto::interchange {

// GoogleTest finds it beside the type.
void PrintTo(const MailAddress& m, std::ostream* os);
void PrintTo(const MailAddress& m, std::ostream* os) { *os << "{" << m.Name << " | " << m.Address << "}"; }

namespace {

TEST(MailAddresses, TheSenderAsWritten) {
  struct {
    const char* from;
    MailAddress sender;
  } const cases[] = {
      {"Ann Smith <ann@example.org>", {"Ann Smith", "ann@example.org"}},
      {"ann@example.org", {"", "ann@example.org"}},
      {"<ann@example.org>", {"", "ann@example.org"}},
      {"\"Smith, Ann\" <ann@example.org>", {"Smith, Ann", "ann@example.org"}},
      {"ann@example.org (Ann Smith)", {"Ann Smith", "ann@example.org"}},
      {"=?UTF-8?Q?J=C3=BCrgen_M=C3=BCller?= <jm@example.de>", {"Jürgen Müller", "jm@example.de"}},
      {"=?ISO-8859-1?Q?J=F6rg?= =?ISO-8859-1?Q?_M=FCller?= <jm@example.de>", {"Jörg Müller", "jm@example.de"}},
      {"=?utf-8?b?0JDQvdC90LAg0J/QtdGC0YDQvtCy0LA=?= <anna@example.ru>", {"Анна Петрова", "anna@example.ru"}},
      {"=?KOI8-R?B?4c7OwQ==?= <anna@example.ru>", {"Анна", "anna@example.ru"}},
      {"=?windows-1252?Q?Ren=E9e_=80?= <r@example.fr>", {"Renée €", "r@example.fr"}},
      {"=?ISO-2022-JP?B?GyRCOzNFRBsoQg==?= <yamada@example.jp>", {"山田", "yamada@example.jp"}},
      {"Ann\r\n Smith <ann@example.org>", {"Ann Smith", "ann@example.org"}},  // a folded line
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.from);
    const std::string message = std::string("From: ") + c.from + "\r\nSubject: hello\r\n\r\nBody\r\n";
    EXPECT_EQ(MailAddresses(message, MailFields::From), std::vector<MailAddress>{c.sender});
  }
}

// To: and Cc: only when asked for, groups opened, an address that comes
// again (case aside) once, nothing read from the body.
TEST(MailAddresses, EveryoneTheHeaderNames) {
  const std::string message =
      "From: Ann <ann@example.org>\n"
      "To: Bob <bob@example.com>, ANN@example.org,\n"
      "  team: carol@x.example, Dave <dave@x.example>;\n"
      "Cc: undisclosed-recipients:;, Eve <eve@example.net>\n"
      "Subject: plans\n"
      "\n"
      "From: Mallory <mallory@example.com>\n";
  EXPECT_EQ(MailAddresses(message, MailFields::From), (std::vector<MailAddress>{{"Ann", "ann@example.org"}}));
  EXPECT_EQ(MailAddresses(message, MailFields::FromToCc), (std::vector<MailAddress>{{"Ann", "ann@example.org"},
                                                                                    {"Bob", "bob@example.com"},
                                                                                    {"", "carol@x.example"},
                                                                                    {"Dave", "dave@x.example"},
                                                                                    {"Eve", "eve@example.net"}}));
}

TEST(MailAddresses, NoneWhereTheHeaderHasNone) {
  for (const char* message : {"", "Subject: hi\n\nFrom: a@b.example\n", "From: \n\n", "From: Ann Smith\n\n",
                              "not a message at all", "\xff\xfe\x00garbage"}) {
    SCOPED_TRACE(message);
    EXPECT_EQ(MailAddresses(message, MailFields::FromToCc), std::vector<MailAddress>{});
  }
}

}  // namespace
}  // namespace kelto::interchange
