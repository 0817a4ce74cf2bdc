#include <optional>
#include <tuple>

#include "interchange/abook_contact.hpp"
#include "interchange/contact_text.hpp"
#include "interchange/abook_sections.hpp"
#include "interchange/person_builder.hpp"
#include "interchange/read_result.hpp"
#include "interchange/vcard_properties.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

// The keys that fill one text of the contact.
struct TextKey {
  std::string_view key;
  std::string& (*field)(Contact&);
};

const TextKey kTextKeys[] = {
    {"name", [](Contact& c) -> std::string& { return c.Name.Formatted; }},
    {"nick", [](Contact& c) -> std::string& { return c.Nickname; }},
    {"notes", [](Contact& c) -> std::string& { return c.Note; }},
};

struct PhoneKey {
  std::string_view key;
  std::string_view kind;
};

constexpr PhoneKey kPhoneKeys[] = {{"phone", "home"}, {"workphone", "work"}, {"fax", "fax"}, {"mobile", "cell"}};

// The address's keys, in the order of model::PostalAddress's parts.
constexpr std::string_view kAddressKeys[] = {"address", "address2", "city", "state", "zip", "country"};

// The name's parts as the writer keeps them in a custom field.
bool TakeNameParts(Contact& c, std::string_view value) {
  if (value.substr(0, 2) != "N:") return false;
  std::vector<std::string> n = VcardComponents(value.substr(2));
  if (n.size() != 5) return false;
  c.Name = {n[3], n[1], n[2], n[0], n[4], c.Name.Formatted};
  return true;
}

model::PostalAddress& AddressOf(Contact& c) {
  if (c.Addresses.empty()) c.Addresses.emplace_back();
  return c.Addresses.front();
}

bool TakeAddressKey(Contact& c, std::string_view key, std::string_view value) {
  for (std::size_t i = 0; i < std::size(kAddressKeys); ++i) {
    if (kAddressKeys[i] != key) continue;
    model::PostalAddress& a = AddressOf(c);
    if (i < 2) a.StreetLines.emplace_back(value);
    std::string* parts[] = {nullptr, nullptr, &a.Locality, &a.Region, &a.PostalCode, &a.Country};
    if (parts[i]) *parts[i] = value;
    if (i == 5) a.CountryCode = CountryCodeOf(value);
    return true;
  }
  return false;
}

void TakeKey(Contact& c, bool& namePartsTaken, std::string_view key, std::string_view value) {
  for (const TextKey& k : kTextKeys) {
    if (k.key == key) {
      k.field(c) = value;
      return;
    }
  }
  for (const PhoneKey& k : kPhoneKeys) {
    if (k.key == key) {
      c.Phones.push_back({std::string(value), {std::string(k.kind)}});
      return;
    }
  }
  if (key == "email") {
    for (std::string& e : SplitList(value, ",")) c.Emails.push_back({std::move(e), {}});
  } else if (key == "url") {
    c.Urls.push_back({std::string(value), {}});
  } else if (!TakeAddressKey(c, key, value)) {
    if (!namePartsTaken && key.substr(0, 6) == "custom" && TakeNameParts(c, value)) {
      namePartsTaken = true;
      return;
    }
    c.OtherProperties.push_back(ExtensionProperty("x-abook-" + std::string(key), value));
  }
}

struct Section {
  ReadContact read;
  bool namePartsTaken = false;
};

// Without the parts a custom field keeps, the name is split at its last
// blank, as abook's own users type it.
bool Finish(Section& s, const ContactSink& sink) {
  Contact& c = s.read.contact;
  if (!s.namePartsTaken) std::tie(c.Name.Given, c.Name.Family) = SplitFullName(c.Name.Formatted);
  return sink(std::move(s.read));
}

}  // namespace

void ReadAbookContacts(std::string_view text, const ContactSink& sink) {
  Section section;
  ForEachAbookSection(text, {[&](int line) {
                               section = Section{{{}, line}, false};
                             },
                             [&](std::string_view key, std::string_view value) {
                               value = text::Trim(value, text::kBlanksAndBreaks);
                               if (!value.empty()) TakeKey(section.read.contact, section.namePartsTaken, key, value);
                             },
                             [&] { return Finish(section, sink); }});
}

}  // namespace kelto::interchange
