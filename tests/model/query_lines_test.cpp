// The lines keltoadr query prints of a contact, as the store keeps them:
// the name a card shows, the organisation else the nickname, one line per
// e-mail address, and no value that could end its field.

#include "model/query_lines.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kelto::model {
namespace {

struct Parts {
  std::vector<std::string> texts;  // prefix, given, additional, family, suffix, formatted, nickname, organisation
  std::vector<std::string> emails;
};

TEST(QueryLines, AreTheAddressTheNameShownAndTheExtraOfEachAddress) {
  const struct {
    const char* what;
    Parts contact;
    const char* lines;
  } cases[] = {
      {"the formatted name and the organisation",
       {{"Dr", "Mary", "", "St John", "", "Mary St John", "Em", "Acme"}, {"mary@example.org"}},
       "mary@example.org\tMary St John\tAcme\n"},
      {"the parts joined without the empty ones, the nickname",
       {{"Dr", "Ann", "", "Lee", "", "", "Annie"}, {"ann@example.org"}},
       "ann@example.org\tDr Ann Lee\tAnnie\n"},
      {"no name: the organisation is the name too",
       {{"", "", "", "", "", "", "", "Acme"}, {"info@acme.example"}},
       "info@acme.example\tAcme\tAcme\n"},
      {"nothing but the address", {{}, {"x@y"}}, "x@y\t\t\n"},
      {"a line for each address, the same rest",
       {{"", "Bob", "", "", "", "", "", "Acme"}, {"b@one.example", "b@two.example", "b@three.example"}},
       "b@one.example\tBob\tAcme\nb@two.example\tBob\tAcme\nb@three.example\tBob\tAcme\n"},
      {"an empty address first", {{"", "Bob"}, {"", "b@two.example"}}, "\tBob\t\nb@two.example\tBob\t\n"},
      {"a tab, a line break or a return inside a value",
       {{"", "", "", "", "", "Ann\tLee", "", "R&D\r\nLab"}, {"a\tb@example.org"}},
       "a b@example.org\tAnn Lee\tR&D  Lab\n"},
      {"no address, no line", {{"", "Otto", "", "Ohnepost", "", "", "", "Acme"}, {}}, ""},
  };
  for (const auto& c : cases) {
    ContactSearchParts parts;
    for (std::size_t i = 0; i < c.contact.texts.size(); ++i) parts.Texts.at(i) = c.contact.texts[i];
    for (const std::string& email : c.contact.emails) parts.Emails.push_back(email);
    EXPECT_EQ(QueryLinesOf(parts), c.lines) << c.what;
  }
}

}  // namespace
}  // namespace kelto::model
