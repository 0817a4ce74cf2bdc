/*
 * Builds small contacts with only the fields a case needs and checks which of them FindDuplicates
 * puts together and for what reason. The table of pairs goes through GroupedBy, which reports just
 * the first reason of a group, while the later tests check members and reasons directly. Members
 * are indexes into the vector passed in, so the order in which people are added is part of what is
 * expected. The home country matters where a phone number is written without its country code.
 */
#include "model/duplicate_rules.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kelto::model {
namespace {

// The cases fill this by position and leave off the empty tail, so a new field belongs at the end,
// with a default.
struct Person {
  std::string given, family;
  std::string street = "", postalCode = "";
  std::string phone = "", email = "";
  std::string suffix = "";
};

Contact ContactOf(const Person& p) {
  Contact c;
  c.Name.Given = p.given;
  c.Name.Family = p.family;
  c.Name.Suffix = p.suffix;
  // With neither street nor postal code the contact gets no address at all, which is what the case
  // of one person without an address needs.
  if (!p.street.empty() || !p.postalCode.empty()) {
    PostalAddress address;
    if (!p.street.empty()) address.StreetLines.push_back(p.street);
    address.PostalCode = p.postalCode;
    // Every address has the same town, whatever the country of the case, so the pairs that must
    // stay apart also show that a shared name and town are not enough.
    address.Locality = "Berlin";
    c.Addresses.push_back(address);
  }
  if (!p.phone.empty()) c.Phones.push_back({p.phone, {"cell"}});
  if (!p.email.empty()) c.Emails.push_back({p.email, {}});
  return c;
}

// The rule that groups the two, or nothing.
std::optional<DuplicateRule> GroupedBy(const Person& a, const Person& b, std::string_view home) {
  const std::vector<Contact> people{ContactOf(a), ContactOf(b)};
  const std::vector<DuplicateGroup> groups = FindDuplicates(people, home);
  if (groups.empty()) return std::nullopt;
  EXPECT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups[0].Members, (std::vector<std::size_t>{0, 1}));
  EXPECT_FALSE(groups[0].Reasons.empty());
  // Only the first reason counts, so a case names the rule that is reported first and not each one
  // that holds. In the group test below, a shared phone comes before a similar name with that
  // phone.
  return groups[0].Reasons.front().Rule;
}

struct PairCase {
  const char* what;
  Person a, b;
  std::string home;
  // Nothing here means that the two must not be grouped.
  std::optional<DuplicateRule> rule;
};

TEST(DuplicateRulesTest, PairsThatAreAndAreNotOnePerson) {
  using R = DuplicateRule;
  // With home "DE", "030 1234567" drops its leading 0 and gains +49, which makes it equal to "+49
  // 30 123 45 67". With no home, both ways of writing it still share the digits 0301234567. For
  // names, case and accents do not count, so "muller" matches "MÜLLER" under the exact rules,
  // while "Mueller" is only similar and needs a shared place as well.
  const PairCase cases[] = {
      {"e-mail in another case",
       {"Ann", "Lee", "", "", "", "Ann.Lee@Example.org"},
       {"Annie", "Smith", "", "", "", "ann.lee@example.ORG"},
       "DE",
       R::Email},
      {"phone national and international",
       {"Ann", "Lee", "", "", "030 1234567"},
       {"A", "Other", "", "", "+49 30 123 45 67"},
       "DE",
       R::Phone},
      {"phone written two ways without a home country",
       {"Ann", "Lee", "", "", "(030) 123-4567"},
       {"Bo", "Kim", "", "", "030 1234567"},
       "",
       R::Phone},
      {"same national digits read in two countries differ",
       {"Ann", "Lee", "", "", "+1 202 555 0143"},
       {"Bo", "Kim", "", "", "+44 202 555 0143"},
       "DE",
       std::nullopt},
      {"name and postal code",
       {"Anna", "Müller", "Hauptstr. 5", "10115"},
       {"ANNA", "MÜLLER", "Am Weg 1", "10 115"},
       "DE",
       R::NamePostalCode},
      {"name and street",
       {"Anna", "Müller", "Hauptstr. 5", "10115"},
       {"anna", "muller", "hauptstr 5", "80331"},
       "DE",
       R::NameStreet},
      {"same name at different addresses",
       {"John", "Smith", "1 High St", "SW1A 1AA"},
       {"John", "Smith", "9 Low Rd", "M1 1AE"},
       "GB",
       std::nullopt},
      {"same name, one without an address",
       {"John", "Smith", "1 High St", "SW1A 1AA"},
       {"John", "Smith"},
       "GB",
       std::nullopt},
      {"same name and nothing else", {"John", "Smith"}, {"John", "Smith"}, "GB", std::nullopt},
      {"father and son at one address",
       {"John", "Smith", "1 High St", "SW1A 1AA"},
       {"John", "Smith", "1 High St", "SW1A 1AA", "", "", "Jr."},
       "GB",
       std::nullopt},
      {"spouses at one address",
       {"John", "Smith", "1 High St", "SW1A 1AA"},
       {"Jane", "Smith", "1 High St", "SW1A 1AA"},
       "GB",
       std::nullopt},
      {"umlaut spelled out, same postal code",
       {"Jürgen", "Müller", "", "10115"},
       {"Juergen", "Mueller", "", "10115"},
       "DE",
       R::SimilarNamePostalCode},
      {"umlaut spelled out, different places",
       {"Jürgen", "Müller", "", "10115"},
       {"Juergen", "Mueller", "", "80331"},
       "DE",
       std::nullopt},
      {"a street written another way is another street",
       {"J.", "Smith", "1 High St", ""},
       {"John", "Smith", "1 High Street", "", ""},
       "GB",
       std::nullopt},
      {"initial, same street written alike",
       {"J.", "Smith", "1 High St", ""},
       {"John", "Smith", "1 high st."},
       "GB",
       R::SimilarNameStreet},
      {"nickname, same phone",
       {"Bob", "Miller", "", "", "0171 2345678"},
       {"Robert", "Miller", "", "", "01712345678"},
       "DE",
       R::Phone},
      {"nickname, same postal code",
       {"Bob", "Miller", "", "94105"},
       {"Robert", "Miller", "", "94105"},
       "US",
       R::SimilarNamePostalCode},
      {"nickname of another name, same postal code",
       {"Bob", "Miller", "", "94105"},
       {"William", "Miller", "", "94105"},
       "US",
       std::nullopt},
      {"Cyrillic and its Latin letters, same postal code",
       {"Иван", "Петров", "", "101000"},
       {"Ivan", "Petrov", "", "101000"},
       "RU",
       R::SimilarNamePostalCode},
      {"different family names, same postal code",
       {"Ann", "Lee", "", "10115"},
       {"Ann", "Leigh", "", "10115"},
       "DE",
       std::nullopt},
      {"short phone numbers say nothing",
       {"Ann", "Lee", "", "", "112"},
       {"Bo", "Kim", "", "", "112"},
       "DE",
       std::nullopt},
  };
  for (const PairCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<DuplicateRule> rule = GroupedBy(c.a, c.b, c.home);
    // Compared by name, so that a failure tells the rules in words and a pair left apart reads
    // "not grouped".
    const auto name = [](const std::optional<DuplicateRule>& r) { return r ? RuleName(*r) : "not grouped"; };
    EXPECT_EQ(name(rule), name(c.rule));
  }
}

TEST(DuplicateRulesTest, GroupsJoinThroughSharedKeysAndTellEachReason) {
  const std::vector<Contact> people{
      ContactOf({"Ann", "Lee", "", "", "", "ann@example.org"}),                // 0
      ContactOf({"Bo", "Kim", "", "", "", ""}),                                // 1: no one
      ContactOf({"Ann", "Lee", "", "", "+49 30 1234567", "ann@example.org"}),  // 2: e-mail of 0
      ContactOf({"A.", "Lee", "", "", "030 1234567", ""}),                     // 3: phone of 2
      ContactOf({"John", "Smith", "1 High St", "SW1A 1AA"}),                   // 4
      ContactOf({"John", "Smith", "1 High St", "SW1A 1AA"}),                   // 5: name and place of 4
  };
  const std::vector<DuplicateGroup> groups = FindDuplicates(people, "DE");
  ASSERT_EQ(groups.size(), 2u);
  // 0 and 3 share neither an e-mail address nor a phone number; they meet only through 2, so
  // grouping has to follow links from contact to contact.
  EXPECT_EQ(groups[0].Members, (std::vector<std::size_t>{0, 2, 3}));
  // The order is checked too. E-mail links 0 and 2, the phone links 2 and 3, and as "Ann Lee" and
  // "A. Lee" are similar names, the same number is given a second time under its own rule. Contact
  // 3 wrote it as "030 1234567", but the reason shows the international form.
  const std::vector<DuplicateReason> first{{DuplicateRule::Email, "ann@example.org"},
                                           {DuplicateRule::Phone, "+49 30 1234567"},
                                           {DuplicateRule::SimilarNamePhone, "+49 30 1234567"}};
  EXPECT_EQ(groups[0].Reasons, first);
  EXPECT_EQ(groups[1].Members, (std::vector<std::size_t>{4, 5}));
  // One pair can meet several rules at once; it stays one group with a reason for each, the postal
  // code before the street.
  const std::vector<DuplicateReason> second{{DuplicateRule::NamePostalCode, "SW1A 1AA"},
                                            {DuplicateRule::NameStreet, "1 High St"}};
  EXPECT_EQ(groups[1].Reasons, second);
}

// Enough people for the numbers to be read on several threads: each pair
// lies in different shares of the work, and every pair is found, once.
TEST(DuplicateRulesTest, ALargeDatabaseFindsEveryPairOfOneNumber) {
  constexpr std::size_t kPairs = 6000;
  std::vector<Contact> people;
  for (std::size_t i = 0; i < 2 * kPairs; ++i) {
    // Contacts i and i + 6000 get the same number, one written nationally and one internationally:
    // 7 has "030 1000007" and 6007 has "+49 30 1000007". Adding 1000000 keeps every number at
    // seven digits.
    const std::size_t number = i % kPairs;
    const std::string digits = std::to_string(1000000 + number);
    // The index in both names makes each person's name different, so the phone is the only thing a
    // pair shares.
    people.push_back(ContactOf({"Given" + std::to_string(i), "Family" + std::to_string(i), "", "",
                                i < kPairs ? "030 " + digits : "+49 30 " + digits}));
  }
  const std::vector<DuplicateGroup> groups = FindDuplicates(people, "DE");
  ASSERT_EQ(groups.size(), kPairs);
  for (std::size_t g = 0; g < kPairs; ++g) {
    // Groups come in the order of their first members, whichever thread read the numbers, so group
    // g starts with contact g.
    EXPECT_EQ(groups[g].Members, (std::vector<std::size_t>{g, g + kPairs}));
    ASSERT_EQ(groups[g].Reasons.size(), 1u);
    EXPECT_EQ(groups[g].Reasons[0].Rule, DuplicateRule::Phone);
  }
}

TEST(DuplicateRulesTest, ContactsWithoutNamesOrValuesAreNeverGrouped) {
  // The three are equal in every field, but all the fields are empty, and an empty value must not
  // count as a shared one.
  const std::vector<Contact> people(3);
  EXPECT_TRUE(FindDuplicates(people, "DE").empty());
}

}  // namespace
}  // namespace kelto::model
