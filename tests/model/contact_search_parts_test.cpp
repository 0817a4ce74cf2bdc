// The parts a search looks at, read from a packed contact without
// unpacking it: each must be the contact's own, whatever lies before it in
// the packed order (addresses, phones), and a cut-off contact is refused.

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/contact_pack.hpp"
#include "model/every_part_contact.hpp"

namespace kelto::model {
namespace {

TEST(ContactSearchParts, TheContactsOwnPartsFromItsPackedBytes) {
  struct {
    const char* what;
    Contact contact;
  } const cases[] = {
      {"every part filled", test::Everything()},
      {"nothing but a family name",
       [] {
         Contact c;
         c.Name.Family = "Lee";
         return c;
       }()},
      {"e-mail addresses after no address or phone",
       [] {
         Contact c;
         c.Emails = {{"a@b.example", {"x", "y"}}};
         return c;
       }()},
  };
  ContactSearchParts parts;
  parts.Emails = {"left from before", "and more"};  // the room is reused, the views are not
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string packed = PackContact(c.contact);
    ReadSearchParts(packed, parts);
    const ContactName& n = c.contact.Name;
    EXPECT_EQ(parts.Texts, (std::array<std::string_view, 8>{n.Prefix, n.Given, n.Additional, n.Family, n.Suffix,
                                                            n.Formatted, c.contact.Nickname, c.contact.Organization}));
    std::vector<std::string_view> emails;
    for (const TypedValue& e : c.contact.Emails) emails.push_back(e.Value);
    EXPECT_EQ(parts.Emails, emails);
  }
}

TEST(ContactSearchParts, ACutOffContactIsRefused) {
  const std::string packed = PackContact(test::Everything());
  ContactSearchParts parts;
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, packed.size() / 2, packed.find("m.stjohn@") + 3}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ReadSearchParts(std::string_view(packed).substr(0, cut), parts), std::invalid_argument);
  }
}

}  // namespace
}  // namespace kelto::model
