#pragma once
// The people keltoadr merge and import --merge are tried on, and the check
// that a merged contact holds every value of the contacts it was made of.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "model/contact.hpp"

namespace kelto::keltoadr::batch::test {

// Slot 1 and 2 are one person; 3 has a blank street. The second name has
// inner blanks, so its squeezed key differs from the trimmed one.
inline constexpr const char* kMergeCards =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:one\r\nN:Müller;Anna;;;\r\nFN:Anna Müller\r\nORG:Acme\r\n"
    "EMAIL;TYPE=work:anna@example.org\r\nTEL;TYPE=home:030 1234567\r\n"
    "ADR;TYPE=home:;;Hauptstr. 5;Berlin;;10115;Germany\r\nNOTE:met at the fair\r\nX-ABC:1\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:two\r\nN:Mc Mueller;Anna Maria;;;\r\nFN:Anna Maria Mc Mueller\r\n"
    "NICKNAME:Anni\r\nTITLE:Engineer\r\nBDAY:1980-02-29\r\nEMAIL:ANNA@example.org\r\nEMAIL:am@example.net\r\n"
    "TEL;TYPE=cell:+49 171 2345678\r\nADR;TYPE=work:;;Am Weg 1;Potsdam;;14467;Germany\r\n"
    "URL:https://anna.example.net\r\nNOTE:prefers e-mail\r\nX-SOCIAL:anna\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Bo;;;\r\nFN:Bo Lee\r\nEMAIL:bo@example.org\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Lee;Bo;;;\r\nFN:Bo Lee\r\nADR:;;7 Elm St;Leeds;;LS1 1AA;UK\r\nEND:VCARD\r\n";

// The card of kMergeCards numbered n, from 1.
inline std::string MergeCard(int n) {
  const std::string cards = kMergeCards;
  std::size_t at = 0;
  for (int i = 1; i < n; ++i) at = cards.find("BEGIN:VCARD", at + 1);
  const std::size_t end = cards.find("END:VCARD\r\n", at) + 11;
  return cards.substr(at, end - at);
}

template <typename Value, typename Of>
bool Holds(const std::vector<Value>& values, const std::string& wanted, Of of) {
  return std::any_of(values.begin(), values.end(), [&](const Value& v) { return of(v) == wanted; });
}

// Every address, phone, web page, property line and note of each of from
// is in merged.
inline void ExpectEveryValueOf(const model::Contact& merged, const std::vector<const model::Contact*>& from) {
  for (const model::Contact* c : from) {
    for (const model::PostalAddress& a : c->Addresses)
      EXPECT_TRUE(Holds(merged.Addresses, a.StreetLines.at(0), [](const auto& m) { return m.StreetLines.at(0); }));
    for (const model::TypedValue& p : c->Phones)
      EXPECT_TRUE(Holds(merged.Phones, p.Value, [](const auto& m) { return m.Value; })) << p.Value;
    for (const model::TypedValue& u : c->Urls)
      EXPECT_TRUE(Holds(merged.Urls, u.Value, [](const auto& m) { return m.Value; })) << u.Value;
    for (const std::string& line : c->OtherProperties)
      EXPECT_TRUE(Holds(merged.OtherProperties, line, [](const auto& m) { return m; })) << line;
    EXPECT_NE(merged.Note.find(c->Note), std::string::npos) << c->Note;
  }
}

// What of the other contact of kMergeCards' first two the kept one gets
// besides: the e-mail address it lacks (the other in another case is the
// same), its single values and its name and UID as property lines.
inline void ExpectCardsOneAndTwoMerged(const model::Contact& merged) {
  ASSERT_EQ(merged.Emails.size(), 2u);
  EXPECT_EQ(merged.Emails[0].Value, "anna@example.org");
  EXPECT_EQ(merged.Emails[1].Value, "am@example.net");
  EXPECT_EQ(merged.Organization, "Acme");
  EXPECT_EQ(merged.Nickname, "Anni");
  EXPECT_EQ(merged.Title, "Engineer");
  EXPECT_EQ(merged.Birthday, "1980-02-29");
  EXPECT_TRUE(Holds(merged.OtherProperties, "X-KELTO-MERGED-UID:two", [](const auto& m) { return m; }));
  EXPECT_TRUE(
      Holds(merged.OtherProperties, "X-KELTO-MERGED-N:Mc Mueller;Anna Maria;;;", [](const auto& m) { return m; }));
}

}  // namespace kelto::keltoadr::batch::test
