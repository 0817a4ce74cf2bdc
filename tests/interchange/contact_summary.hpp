/*
 * Turns contacts into strings that tests compare with EXPECT_EQ, and loads the fixture files those
 * contacts are read from. ContactText joins the filled parts with " | " in a fixed order, leaving
 * kinds and addresses to KindsText and AddressText; ContactsText puts the line number of each
 * contact in front. Nothing is escaped, so two different contacts can give the same text, and
 * strict equality needs the model's own ==.
 */
#pragma once
// A contact as one readable line, each part that is not empty named, so a
// table of expected contacts reads like the file and a failure shows what
// was lost: "N=St John;Mary;;; FN=Mary St John | ADR[home]=12 Elm Close/
// Flat 2,Bray,,A98 K2F3,Ireland(IE) | TEL[cell]=+353 ...".

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "interchange/contact_read.hpp"

namespace kelto::test {

inline std::string KindsText(const std::vector<std::string>& kinds) {
  std::string text;
  for (const std::string& k : kinds) text += (text.empty() ? "[" : ",") + k;
  return text.empty() ? text : text + "]";
}

inline std::string AddressText(const model::PostalAddress& a) {
  std::string lines;
  // An empty first line leaves no slash behind: {"", "Flat 2"} reads "Flat 2", the same as {"Flat
  // 2"}.
  for (const std::string& l : a.StreetLines) lines += (lines.empty() ? "" : "/") + l;
  std::string text = "ADR" + KindsText(a.Kinds) + "=" + lines + "," + a.Locality + "," + a.Region + "," + a.PostalCode +
                     "," + a.Country;
  return a.CountryCode.empty() ? text : text + "(" + a.CountryCode + ")";
}

inline std::string ContactText(const model::Contact& c) {
  std::vector<std::string> parts;
  const model::ContactName& n = c.Name;
  // One filled part is enough to print all five, so the semicolons still show which part it is: a
  // family name alone gives "N=Smith;;;;".
  if (!(n.Family + n.Given + n.Additional + n.Prefix + n.Suffix).empty())
    parts.push_back("N=" + n.Family + ";" + n.Given + ";" + n.Additional + ";" + n.Prefix + ";" + n.Suffix);
  auto add = [&](const char* label, const std::string& value) {
    if (!value.empty()) parts.push_back(std::string(label) + "=" + value);
  };
  add("FN", n.Formatted);
  add("NICK", c.Nickname);
  add("ORG", c.Organization);
  add("TITLE", c.Title);
  add("BDAY", c.Birthday);
  add("NOTE", c.Note);
  add("UID", c.Uid);
  for (const auto& a : c.Addresses) parts.push_back(AddressText(a));
  // The first entry spells out std::pair because the element type of the list is deduced from it;
  // the pointers spare copying the lists.
  for (const auto& [label, list] : {std::pair{"TEL", &c.Phones}, {"EMAIL", &c.Emails}, {"URL", &c.Urls}}) {
    for (const auto& v : *list) parts.push_back(label + KindsText(v.Kinds) + "=" + v.Value);
  }
  for (const std::string& line : c.OtherProperties) parts.push_back("+" + line);
  std::string text;
  for (const std::string& p : parts) text += (text.empty() ? "" : " | ") + p;
  return text;
}

inline std::vector<std::string> ContactsText(const std::vector<interchange::ReadContact>& contacts) {
  std::vector<std::string> lines;
  for (const auto& c : contacts) lines.push_back(std::to_string(c.line) + ": " + ContactText(c.contact));
  return lines;
}

// Binary mode keeps CR LF and UTF-16 bytes as they are on disk. A missing file fails the test but
// does not stop it: the caller goes on with an empty string.
inline std::string ContactFixture(const std::string& name) {
  std::ifstream in(std::string(KELTO_FIXTURES) + "/contacts/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace kelto::test
