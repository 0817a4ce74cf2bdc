// The parts a search looks at, read from a packed contact without
// unpacking it: each must be the contact's own, whatever lies before it in
// the packed order (addresses, phones), and a cut-off contact is refused.

#include <gtest/gtest.h>

#include <stdexcept>

#include "model/contact_pack.hpp"

namespace kelto::model {
namespace {

Contact Full() {
  Contact c;
  c.Uid = "urn:uuid:1";
  c.Name = {"Dr.", "Mary", "Ann", "St John", "Jr.", "Dr. Mary Ann St John Jr."};
  c.Nickname = "Moll";
  c.Organization = "Acme Tools";
  c.Title = "Buyer";
  c.Addresses = {{{"1 Main St", "Apt 4"}, "Springfield", "IL", "62701", "USA", "US", {"home", "postal"}},
                 {{}, "Berlin", "", "10115", "", "DE", {}}};
  c.Phones = {{"+1 217 555 0100", {"cell", "voice"}}, {"555", {}}};
  c.Emails = {{"mary@example.org", {"work"}}, {"m@home.example", {}}};
  c.Urls = {{"https://example.org", {}}};
  c.Note = "a note";
  c.OtherProperties = {"X-A:b"};
  return c;
}

TEST(ContactSearchParts, TheContactsOwnPartsFromItsPackedBytes) {
  struct {
    const char* what;
    Contact contact;
  } const cases[] = {
      {"every part filled", Full()},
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
  const std::string packed = PackContact(Full());
  ContactSearchParts parts;
  for (std::size_t cut : {std::size_t{0}, std::size_t{5}, packed.size() / 2, packed.find("m@home") + 3}) {
    SCOPED_TRACE(cut);
    EXPECT_THROW(ReadSearchParts(std::string_view(packed).substr(0, cut), parts), std::invalid_argument);
  }
}

}  // namespace
}  // namespace kelto::model
