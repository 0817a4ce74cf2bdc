/*
 * Merges one contact into a copy of another. The copy starts as the kept contact, and each step
 * takes one part of the other: the name, the single texts, the note, the lists, then the property
 * lines. A step only fills an empty place or appends, so the kept contact's values stay and come
 * first in their lists. What has no place left goes through AddLine into OtherProperties.
 */
#include "model/contact_merge.hpp"

#include <algorithm>
#include <functional>

#include "model/name_fold.hpp"
#include "model/phone_key.hpp"

namespace kelto::model {
namespace {

// A value escaped as a vCard text value is.
std::string Escaped(std::string_view value) {
  // Acme, Inc. comes out as Acme\, Inc. and a line break as a backslash and an n, so the value
  // stays on one property line.
  std::string out;
  for (char c : value) {
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    if (c == '\\' || c == ',' || c == ';') out += '\\';
    out += c;
  }
  return out;
}

// Lines are compared whole, so merging the same contact in again adds no second copy.
void AddLine(Contact& merged, std::string line) {
  if (std::find(merged.OtherProperties.begin(), merged.OtherProperties.end(), line) == merged.OtherProperties.end())
    merged.OtherProperties.push_back(std::move(line));
}

// A single value: the other's where the kept one is empty, else the
// other's, when it differs, as a property line.
void MergeSingle(Contact& merged, std::string Contact::*field, const Contact& other, std::string_view property) {
  const std::string& theirs = other.*field;
  std::string& ours = merged.*field;
  if (theirs.empty() || theirs == ours) return;
  if (ours.empty()) {
    ours = theirs;
    return;
  }
  AddLine(merged, "X-KELTO-MERGED-" + std::string(property) + ":" + Escaped(theirs));
}

bool NameIsEmpty(const ContactName& name) { return name == ContactName{}; }

void MergeName(Contact& merged, const ContactName& theirs) {
  // The name is taken whole or not at all: a kept name with only a given part does not receive the
  // other's family name.
  if (NameIsEmpty(theirs) || theirs == merged.Name) return;
  if (NameIsEmpty(merged.Name)) {
    merged.Name = theirs;
    return;
  }
  // Each part is escaped before the joining, so a semicolon inside a part is not read as a
  // separator.
  AddLine(merged, "X-KELTO-MERGED-N:" + Escaped(theirs.Family) + ";" + Escaped(theirs.Given) + ";" +
                      Escaped(theirs.Additional) + ";" + Escaped(theirs.Prefix) + ";" + Escaped(theirs.Suffix));
  if (!theirs.Formatted.empty() && theirs.Formatted != merged.Name.Formatted)
    AddLine(merged, "X-KELTO-MERGED-FN:" + Escaped(theirs.Formatted));
}

// Text already found anywhere in the kept note is not added again.
void MergeNote(std::string& ours, const std::string& theirs) {
  if (theirs.empty() || ours.find(theirs) != std::string::npos) return;
  ours = ours.empty() ? theirs : ours + "\n\n" + theirs;
}

void AddKinds(std::vector<std::string>& ours, const std::vector<std::string>& theirs) {
  for (const std::string& kind : theirs)
    if (std::find(ours.begin(), ours.end(), kind) == ours.end()) ours.push_back(kind);
}

// Each of theirs that none of ours matches (by same) appended; one that
// does gives it its kinds.
template <typename Value>
void MergeList(std::vector<Value>& ours, const std::vector<Value>& theirs,
               const std::function<bool(const Value&, const Value&)>& same) {
  // ours grows as the loop runs, so two matching entries within theirs also become one.
  for (const Value& value : theirs) {
    auto found = std::find_if(ours.begin(), ours.end(), [&](const Value& o) { return same(o, value); });
    if (found == ours.end())
      ours.push_back(value);
    else
      AddKinds(found->Kinds, value.Kinds);
  }
}

// The code stands for the country when there is one: NO with Norway matches NO alone. The break
// after each street line keeps the lines AB and C apart from A and BC.
std::string AddressKey(const PostalAddress& a) {
  std::string key;
  for (const std::string& line : a.StreetLines) key += FoldedText(line) + "\n";
  return key + "|" + FoldedText(a.Locality) + "|" + FoldedText(a.Region) + "|" + FoldedText(a.PostalCode) + "|" +
         FoldedText(a.CountryCode.empty() ? a.Country : a.CountryCode);
}

}  // namespace

Contact MergeContacts(const Contact& keep, const Contact& other, std::string_view homeCountry) {
  Contact merged = keep;
  MergeName(merged, other.Name);
  const std::pair<std::string Contact::*, std::string_view> singles[] = {
      {&Contact::Uid, "UID"},     {&Contact::Nickname, "NICKNAME"}, {&Contact::Organization, "ORG"},
      {&Contact::Title, "TITLE"}, {&Contact::Birthday, "BDAY"},
  };
  for (const auto& [field, property] : singles) MergeSingle(merged, field, other, property);
  MergeNote(merged.Note, other.Note);
  MergeList<PostalAddress>(merged.Addresses, other.Addresses, [](const PostalAddress& a, const PostalAddress& b) {
    return AddressKey(a) == AddressKey(b);
  });
  MergeList<TypedValue>(merged.Phones, other.Phones, [&](const TypedValue& a, const TypedValue& b) {
    // Numbers without a key match only as written; without the empty test, any two of them would
    // count as one phone.
    const std::string key = PhoneKey(a.Value, homeCountry);
    return a.Value == b.Value || (!key.empty() && key == PhoneKey(b.Value, homeCountry));
  });
  MergeList<TypedValue>(merged.Emails, other.Emails, [](const TypedValue& a, const TypedValue& b) {
    return CaseFolded(a.Value) == CaseFolded(b.Value);
  });
  MergeList<TypedValue>(merged.Urls, other.Urls,
                        [](const TypedValue& a, const TypedValue& b) { return a.Value == b.Value; });
  for (const std::string& line : other.OtherProperties) AddLine(merged, line);
  return merged;
}

}  // namespace kelto::model
