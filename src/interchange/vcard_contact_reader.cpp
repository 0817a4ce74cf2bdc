/*
 * Turns vCard text into contacts, one card at a time. A single Card serves the whole text: the
 * begin handler empties it, each property passes through Take, and the finish handler moves the
 * contact to the sink, whose answer decides whether reading goes on. Take offers a property to the
 * field its name fits. What no field accepts, a repeated one-of property included, is kept as its
 * raw line, so a Take function returns false only to have the property kept that way.
 */
#include "interchange/vcard_contact_reader.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "interchange/contact_text.hpp"
#include "interchange/read_result.hpp"
#include "interchange/vcard_cards.hpp"
#include "interchange/vcard_properties.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

// Parameters 2.1 writes bare that say how a value is written, not what it is.
constexpr std::string_view kEncodingWords[] = {"QUOTED-PRINTABLE", "8BIT", "7BIT", "BASE64", "B"};

// The types arrive mixed when parameters are bare: TEL;HOME;QUOTED-PRINTABLE has the types HOME
// and QUOTED-PRINTABLE, and only HOME goes on to AddKind.
std::vector<std::string> KindsOf(const VcardProperty& p) {
  std::vector<std::string> kinds;
  for (const std::string& t : p.types) {
    if (std::find(std::begin(kEncodingWords), std::end(kEncodingWords), t) == std::end(kEncodingWords))
      AddKind(kinds, t);
  }
  return kinds;
}

// The component at i moved out of parts, each taken once, or an empty one.
std::string Component(std::vector<std::string>& parts, std::size_t i) {
  return i < parts.size() ? std::move(parts[i]) : std::string();
}

void AddLines(std::vector<std::string>& lines, std::string_view text) {
  for (std::string& line : SplitList(text, "\n")) lines.push_back(std::move(line));
}

// The text fields a card has one of; the first wins.
struct TextField {
  std::string_view name;
  std::string& (*field)(Contact&);
};

const TextField kTextFields[] = {
    {"FN", [](Contact& c) -> std::string& { return c.Name.Formatted; }},
    {"NICKNAME", [](Contact& c) -> std::string& { return c.Nickname; }},
    {"TITLE", [](Contact& c) -> std::string& { return c.Title; }},
    {"BDAY", [](Contact& c) -> std::string& { return c.Birthday; }},
    {"NOTE", [](Contact& c) -> std::string& { return c.Note; }},
    {"UID", [](Contact& c) -> std::string& { return c.Uid; }},
};

struct Card {
  ReadContact read;
  // These are views, so they must point at text that outlives the card: the literals in
  // kTextFields, "N" and "ORG", not the name of the property being handled.
  std::vector<std::string_view> taken;  // the one-of properties already in their fields

  bool TakeOnce(std::string_view name) {
    if (std::find(taken.begin(), taken.end(), name) != taken.end()) return false;
    taken.push_back(name);
    return true;
  }
};

bool TakeText(Card& card, const VcardProperty& p) {
  for (const TextField& f : kTextFields) {
    if (f.name == p.name) {
      // The first one claims the field even when its value is empty. A repeat returns false,
      // matches no list field either, and so ends among the other properties.
      if (!card.TakeOnce(f.name)) return false;
      f.field(card.read.contact) = VcardText(p.value);
      return true;
    }
  }
  return false;
}

bool TakeName(Card& card, const VcardProperty& p) {
  if (!card.TakeOnce("N")) return false;
  std::vector<std::string> n = VcardComponents(p.value);
  // N comes as family, given, additional, prefix, suffix: "Doe;Jane;;Dr.;" gives prefix "Dr.",
  // given "Jane" and family "Doe". The assignment replaces the whole name, so Formatted is passed
  // back in, or an FN that came before N would be lost.
  card.read.contact.Name = {Component(n, 3), Component(n, 1), Component(n, 2),
                            Component(n, 0), Component(n, 4), card.read.contact.Name.Formatted};
  return true;
}

bool TakeOrganization(Card& card, const VcardProperty& p) {
  if (!card.TakeOnce("ORG")) return false;
  // The organisation and its units, as one text: the model has one.
  std::vector<std::string> units = VcardComponents(p.value);
  std::string& org = card.read.contact.Organization;
  // "Works;Sales;;North" becomes "Works, Sales, North": blank units leave no stray comma.
  for (const std::string& unit : units) {
    if (IsBlank(unit)) continue;
    if (!org.empty()) org += ", ";
    org += unit;
  }
  return true;
}

bool TakeAddress(Card& card, const VcardProperty& p) {
  std::vector<std::string> adr = VcardComponents(p.value);
  // True although nothing is stored: the blank address counts as dealt with and is not kept as a
  // raw line.
  if (std::all_of(adr.begin(), adr.end(), [](const std::string& s) { return IsBlank(s); })) return true;
  model::PostalAddress a;
  AddLines(a.StreetLines, Component(adr, 1));
  AddLines(a.StreetLines, Component(adr, 2));
  AddLines(a.StreetLines, Component(adr, 0));
  a.Locality = Component(adr, 3);
  a.Region = Component(adr, 4);
  a.PostalCode = Component(adr, 5);
  a.Country = Component(adr, 6);
  // Worked out from a.Country, so that has to be filled first.
  a.CountryCode = CountryCodeOf(a.Country);
  a.Kinds = KindsOf(p);
  card.read.contact.Addresses.push_back(std::move(a));
  return true;
}

// TEL, EMAIL and URL: one value with kinds each.
struct ListField {
  std::string_view name;
  std::vector<model::TypedValue> Contact::*list;
};

constexpr ListField kListFields[] = {
    {"TEL", &Contact::Phones},
    {"EMAIL", &Contact::Emails},
    {"URL", &Contact::Urls},
};

bool TakeListed(Card& card, const VcardProperty& p) {
  for (const ListField& f : kListFields) {
    if (f.name != p.name) continue;
    std::string value = VcardText(p.value);
    // A blank value is dropped here, and the true below keeps its line out of the other properties
    // too.
    if (!IsBlank(value)) (card.read.contact.*f.list).push_back({std::move(value), KindsOf(p)});
    return true;
  }
  return false;
}

void Take(Card& card, const VcardProperty& p) {
  // Not kept, because the writer puts a VERSION of its own in each card and a kept one would be
  // written as a second.
  if (p.name == "VERSION") return;
  bool taken = false;
  if (p.name == "N")
    taken = TakeName(card, p);
  else if (p.name == "ORG")
    taken = TakeOrganization(card, p);
  else if (p.name == "ADR")
    taken = TakeAddress(card, p);
  else
    taken = TakeText(card, p) || TakeListed(card, p);
  // raw is valid only during this call, so its text is copied. It stays escaped and encoded, ready
  // to be written back as it came.
  if (!taken) card.read.contact.OtherProperties.emplace_back(p.raw);
}

}  // namespace

void ReadVcardContacts(std::string_view text, const ContactSink& sink) {
  Card card;
  ForEachVcardCard(text, {[&](int line) {
                            // After finish the contact has been moved from, so a fresh Card is
                            // needed before the next property. This also clears the list of
                            // claimed names.
                            card = Card{};
                            card.read.line = line;
                          },
                          [&](const VcardProperty& p) { Take(card, p); }, [&] { return sink(std::move(card.read)); }});
}

}  // namespace kelto::interchange
