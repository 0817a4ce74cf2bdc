/*
 * Writes contacts as vCard text, appended to one string. AppendVcardContact fixes the order of the
 * properties, and CardWriter turns each into a content line and passes it through Line, where
 * folding and the line end are added. Values are escaped before they reach Line, while the kept
 * raw lines go there untouched.
 */
#include "interchange/vcard_contact_writer.hpp"

#include "interchange/contact_text.hpp"
#include "interchange/vcard_folding.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

// An empty kind is not plain either, so it is written as a pair of quotes. Quoting keeps a comma
// or semicolon inside a kind from ending it early.
bool IsPlainKind(std::string_view kind) {
  for (char c : kind) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!plain) return false;
  }
  return !kind.empty();
}

// ";TYPE=home,work" (a kind with other characters quoted), and in 4.0
// "pref" as ";PREF=1".
std::string Parameters(const std::vector<std::string>& kinds, VcardVersion version) {
  std::string types, pref;
  for (const std::string& kind : kinds) {
    // Kinds home and pref give ";TYPE=home;PREF=1" in 4.0 and ";TYPE=home,pref" in 3.0. Only the
    // lower-case spelling matches.
    if (version == VcardVersion::V4 && kind == "pref") {
      pref = ";PREF=1";
      continue;
    }
    types += types.empty() ? ";TYPE=" : ",";
    types += IsPlainKind(kind) ? kind : "\"" + kind + "\"";
  }
  return types + pref;
}

std::string Components(std::initializer_list<std::string_view> parts) {
  std::string value;
  bool first = true;
  for (std::string_view part : parts) {
    if (!first) value += ';';
    // Each part is escaped by itself and the separators are added bare, so a semicolon within a
    // part cannot shift the parts after it.
    value += VcardEscaped(part);
    first = false;
  }
  return value;
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string joined;
  for (const std::string& line : lines) {
    // Empty lines at the start add no break, since one is written only once there is text before
    // it.
    if (!joined.empty()) joined += '\n';
    joined += line;
  }
  return joined;
}

// Falls back from the formatted name to the non-empty parts joined by blanks, then to the
// organisation. With none of them the result is empty.
std::string FormattedName(const Contact& c) {
  if (!c.Name.Formatted.empty()) return c.Name.Formatted;
  std::string name;
  for (const std::string* part : {&c.Name.Prefix, &c.Name.Given, &c.Name.Additional, &c.Name.Family, &c.Name.Suffix}) {
    if (part->empty()) continue;
    if (!name.empty()) name += ' ';
    name += *part;
  }
  return name.empty() ? c.Organization : name;
}

class CardWriter {
 public:
  CardWriter(std::string& out, VcardVersion version) : out_(out), version_(version) {}

  void Text(std::string_view name, std::string_view value) {
    if (!value.empty()) Line(std::string(name) + ":" + VcardEscaped(value));
  }
  void Typed(std::string_view name, const std::vector<model::TypedValue>& values) {
    for (const model::TypedValue& v : values) {
      Line(std::string(name) + Parameters(v.Kinds, version_) + ":" + VcardEscaped(v.Value));
    }
  }
  void Address(const model::PostalAddress& a) {
    // An address known only by its country code still gets a country.
    std::string country = a.Country.empty() ? a.CountryCode : a.Country;
    Line("ADR" + Parameters(a.Kinds, version_) + ":" +
         Components({"", "", JoinedLines(a.StreetLines), a.Locality, a.Region, a.PostalCode, country}));
  }
  void Line(std::string_view line) { AppendFoldedLine(out_, line); }

 private:
  // Only a reference: the string must outlive the writer.
  std::string& out_;
  VcardVersion version_;
};

}  // namespace

void AppendVcardContact(std::string& out, const Contact& c, VcardVersion version) {
  CardWriter card(out, version);
  card.Line("BEGIN:VCARD");
  card.Line(version == VcardVersion::V4 ? "VERSION:4.0" : "VERSION:3.0");
  card.Text("UID", c.Uid);
  const model::ContactName& n = c.Name;
  // N and FN go through Line and not Text, which leaves out empty values: these two are written
  // even when empty.
  card.Line("N:" + Components({n.Family, n.Given, n.Additional, n.Prefix, n.Suffix}));
  card.Line("FN:" + VcardEscaped(FormattedName(c)));
  card.Text("NICKNAME", c.Nickname);
  card.Text("ORG", c.Organization);
  card.Text("TITLE", c.Title);
  for (const model::PostalAddress& a : c.Addresses) card.Address(a);
  card.Typed("TEL", c.Phones);
  card.Typed("EMAIL", c.Emails);
  card.Typed("URL", c.Urls);
  card.Text("BDAY", c.Birthday);
  card.Text("NOTE", c.Note);
  // These lines were kept with their escapes, so escaping them again would double the backslashes.
  // Line only folds them.
  for (const std::string& line : c.OtherProperties) card.Line(line);
  card.Line("END:VCARD");
}

std::string WriteVcardContacts(const std::vector<Contact>& contacts, VcardVersion version) {
  std::string out;
  for (const Contact& c : contacts) AppendVcardContact(out, c, version);
  return out;
}

}  // namespace kelto::interchange
