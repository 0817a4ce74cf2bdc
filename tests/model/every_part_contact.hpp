#pragma once
// A contact with every part filled, several of them where the model has a
// list, and text that needs escaping: for the tests of what stores, packs
// or reads a whole contact.

#include "model/contact.hpp"

namespace kelto::model::test {

inline Contact Everything() {
  Contact c;
  c.Uid = "urn:uuid:4fbe8971-0bc3-424c-9c26-36c3e1eff6b1";
  c.Name = {"Dr.", "Mary", "Ann Louise", "St John", "Jr.", "Dr. Mary Ann Louise St John Jr."};
  c.Nickname = "Molly";
  c.Organization = "Acme; Widgets, Inc.";
  c.Title = "Chief \"Tester\"";
  c.Addresses = {{{"Flat 10", "123 Main St"}, "Springfield", "IL", "62701", "USA", "US", {"home", "postal"}},
                 {{"Postfach 12"}, "Berlin", "", "10115", "Deutschland", "DE", {"work"}},
                 {{}, "", "", "", "", "", {}}};
  c.Phones = {{"+1 217 555 0100", {"cell", "voice"}}, {"+49 30 123456", {}}};
  c.Emails = {{"mary@example.org", {"home"}}, {"m.stjohn@example.com", {"work", "pref"}}};
  c.Urls = {{"https://example.org/~mary", {"home"}}};
  c.Birthday = "1970-04-01";
  c.Note = "Line one\nLine two, with ; and : and \\n";
  c.OtherProperties = {"X-ABC;TYPE=x:value", "X-SOCIALPROFILE;TYPE=twitter:@mary", "X-EMPTY:"};
  return c;
}

}  // namespace kelto::model::test
