/*
 * Tests MergeContacts, which folds a second contact into a kept one so that no value is lost. Two
 * sample contacts describe one person with partly the same values in different spellings. The main
 * test follows them into the result: the kept values stay first, gaps are filled from the other
 * contact, differing single values survive as extra property lines, and lists are joined without
 * repeats. The remaining tests cover an empty kept contact, a merge with itself and the escaping
 * of separators.
 */
#include "model/contact_merge.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kelto::model {
namespace {

Contact Keep() {
  Contact c;
  c.Uid = "uid-keep";
  c.Name = {"Dr.", "Anna", "", "Müller", "", "Dr. Anna Müller"};
  c.Organization = "Acme";
  c.Addresses.push_back({{"Hauptstr. 5"}, "Berlin", "", "10115", "Germany", "DE", {"home"}});
  c.Phones.push_back({"030 1234567", {"home"}});
  c.Emails.push_back({"Anna@Example.org", {"work"}});
  c.Urls.push_back({"https://anna.example.org", {}});
  c.Note = "met at the fair";
  c.OtherProperties.push_back("X-ABC:1");
  return c;
}

// Built against Keep: the first address, phone and e-mail repeat Keep's in another spelling and
// with another kind, while the second of each is new. "X-ABC:1" stands in both, to show that an
// identical line is not doubled.
Contact Other() {
  Contact c;
  c.Uid = "uid-other";
  c.Name = {"", "Anna", "Maria", "Mueller", "", "Anna Maria Mueller"};
  c.Nickname = "Anni";
  c.Organization = "Acme GmbH";
  c.Title = "Engineer";
  c.Birthday = "1980-02-29";
  c.Addresses.push_back({{"hauptstr 5"}, "berlin", "", "10115", "DE", "DE", {"postal"}});
  c.Addresses.push_back({{"Am Weg 1", "Hof 2"}, "Potsdam", "BB", "14467", "Germany", "DE", {"work"}});
  c.Phones.push_back({"+49 30 123 45 67", {"cell"}});
  c.Phones.push_back({"+49 171 2345678", {"cell"}});
  c.Emails.push_back({"anna@example.org", {"home"}});
  c.Emails.push_back({"a.mueller@example.net", {}});
  c.Urls.push_back({"https://other.example.org", {"blog"}});
  c.Note = "prefers e-mail; or phone";
  c.OtherProperties.push_back("X-ABC:1");
  c.OtherProperties.push_back("X-SOCIAL;TYPE=x:anna");
  return c;
}

bool HasLine(const Contact& c, const std::string& line) {
  return std::find(c.OtherProperties.begin(), c.OtherProperties.end(), line) != c.OtherProperties.end();
}

TEST(ContactMergeTest, KeepsEveryValueOfBoth) {
  const Contact keep = Keep();
  const Contact other = Other();
  // The country "DE" lets the national number 030 1234567 match +49 30 123 45 67.
  const Contact merged = MergeContacts(keep, other, "DE");

  // The kept contact's own values, first and unchanged.
  EXPECT_EQ(merged.Uid, keep.Uid);
  EXPECT_EQ(merged.Name, keep.Name);
  EXPECT_EQ(merged.Organization, keep.Organization);
  EXPECT_EQ(merged.Addresses.front().StreetLines, keep.Addresses.front().StreetLines);
  EXPECT_EQ(merged.Phones.front().Value, keep.Phones.front().Value);
  EXPECT_EQ(merged.Emails.front().Value, keep.Emails.front().Value);
  EXPECT_EQ(merged.Urls.front(), keep.Urls.front());

  // The other's single values: taken where the kept one had none, kept as
  // lines where it differed.
  EXPECT_EQ(merged.Nickname, "Anni");
  EXPECT_EQ(merged.Title, "Engineer");
  EXPECT_EQ(merged.Birthday, "1980-02-29");
  EXPECT_TRUE(HasLine(merged, "X-KELTO-MERGED-UID:uid-other"));
  EXPECT_TRUE(HasLine(merged, "X-KELTO-MERGED-ORG:Acme GmbH"));
  // The line puts the family name first, unlike the order in which Other fills Name. The empty
  // prefix and suffix leave the two semicolons at the end.
  EXPECT_TRUE(HasLine(merged, "X-KELTO-MERGED-N:Mueller;Anna;Maria;;"));
  EXPECT_TRUE(HasLine(merged, "X-KELTO-MERGED-FN:Anna Maria Mueller"));
  // Both notes are joined by an empty line, and the semicolon stays unescaped because the text
  // goes into Note and not into a property line.
  EXPECT_EQ(merged.Note, "met at the fair\n\nprefers e-mail; or phone");

  // The lists: the same value once, with both kinds; the others added.
  ASSERT_EQ(merged.Addresses.size(), 2u);
  // Kinds are united with the kept contact's first; the spelling of the address stays the kept
  // one.
  EXPECT_EQ(merged.Addresses[0].Kinds, (std::vector<std::string>{"home", "postal"}));
  EXPECT_EQ(merged.Addresses[1], other.Addresses[1]);
  ASSERT_EQ(merged.Phones.size(), 2u);
  EXPECT_EQ(merged.Phones[0].Kinds, (std::vector<std::string>{"home", "cell"}));
  EXPECT_EQ(merged.Phones[1], other.Phones[1]);
  ASSERT_EQ(merged.Emails.size(), 2u);
  EXPECT_EQ(merged.Emails[0].Kinds, (std::vector<std::string>{"work", "home"}));
  EXPECT_EQ(merged.Emails[1], other.Emails[1]);
  ASSERT_EQ(merged.Urls.size(), 2u);
  EXPECT_EQ(merged.Urls[1], other.Urls[0]);
  EXPECT_EQ(std::count(merged.OtherProperties.begin(), merged.OtherProperties.end(), "X-ABC:1"), 1);
  EXPECT_TRUE(HasLine(merged, "X-SOCIAL;TYPE=x:anna"));
}

TEST(ContactMergeTest, AnEmptyKeptContactTakesTheOtherWhole) {
  const Contact other = Other();
  // Comparing the whole contact shows that the Uid is taken over too and that no X-KELTO-MERGED
  // line appears where nothing differed.
  EXPECT_EQ(MergeContacts(Contact{}, other, "DE"), other);
}

TEST(ContactMergeTest, MergingTheSameContactChangesNothing) {
  const Contact keep = Keep();
  // Equal values leave no trace: the note is not doubled and no line is added for the identical
  // Uid.
  EXPECT_EQ(MergeContacts(keep, keep, "DE"), keep);
}

TEST(ContactMergeTest, ValuesWithSeparatorsAreEscapedInTheirLines) {
  Contact keep = Keep();
  Contact other;
  other.Title = "Head; R&D, North\nand South";
  // The kept title has to be filled and different, or the other one would simply move into Title.
  // In the expected line the semicolon and comma get a backslash, the newline becomes a backslash
  // and an n, and the ampersand stays as it is.
  keep.Title = "CEO";
  EXPECT_TRUE(HasLine(MergeContacts(keep, other, "DE"), "X-KELTO-MERGED-TITLE:Head\\; R&D\\, North\\nand South"));
}

}  // namespace
}  // namespace kelto::model
