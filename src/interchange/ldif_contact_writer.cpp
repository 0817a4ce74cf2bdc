/*
 * Writes contacts as LDIF text, one record for each with a blank line after it. WriteLdifContacts
 * sets the order of the attributes, and the lines go through Append, which leaves out empty values
 * and chooses between plain text and base64. The layout has few places for repeated things: the
 * first two e-mails, one phone for each attribute, one home and one other address and one web page
 * of each kind are written, and later ones are left out. Attributes kept under the X-LDIF- prefix
 * come last.
 */
#include <algorithm>
#include <array>

#include "interchange/base64.hpp"
#include "interchange/contact_text.hpp"
#include "interchange/ldif_contact.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

constexpr std::string_view kKeptPrefix = "X-LDIF-";

// Plain ASCII that does not begin with a blank, ':' or '<' goes as it is;
// anything else as base64.
bool IsSafe(std::string_view value) {
  // A blank at the end needs base64 too: the reader trims plain values, so "Ann " would come back
  // as "Ann".
  if (!value.empty() && (value[0] == ' ' || value[0] == ':' || value[0] == '<' || value.back() == ' ')) return false;
  return std::all_of(value.begin(), value.end(), [](char c) {
    auto u = static_cast<unsigned char>(c);
    // Control characters fall outside this range, so a note with a line break goes as base64 and
    // cannot break its line in two. The cast matters where char is signed and bytes above ASCII
    // would be negative.
    return u >= 0x20 && u < 0x7F;
  });
}

void Append(std::string& out, std::string_view attribute, std::string_view value) {
  // Callers pass "" for what a contact lacks and rely on this to write no line for it.
  if (value.empty()) return;
  out.append(attribute);
  if (IsSafe(value))
    out.append(": ").append(value);
  else
    out.append(":: ").append(Base64Encoded(value));
  out += '\n';
}

bool HasKind(const std::vector<std::string>& kinds, std::string_view kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::string RestOfStreet(const model::PostalAddress& a) {
  std::string rest;
  // Starts at the second line, as the first has an attribute of its own: "1 Main St", "Apt 4",
  // "Floor 2" give "Apt 4, Floor 2". With fewer than two lines the result is empty and no
  // attribute is written.
  for (std::size_t i = 1; i < a.StreetLines.size(); ++i) rest += (rest.empty() ? "" : ", ") + a.StreetLines[i];
  return rest;
}

// An address under its six attributes: street, second line, locality,
// region, postal code, country.
void AppendAddress(std::string& out, const model::PostalAddress& a, const std::array<std::string_view, 6>& names) {
  Append(out, names[0], a.StreetLines.empty() ? "" : a.StreetLines.front());
  Append(out, names[1], RestOfStreet(a));
  Append(out, names[2], a.Locality);
  Append(out, names[3], a.Region);
  Append(out, names[4], a.PostalCode);
  // The country code stands in when the address has no country name.
  Append(out, names[5], a.Country.empty() ? a.CountryCode : a.Country);
}

void AppendAddresses(std::string& out, const Contact& c) {
  const model::PostalAddress *home = nullptr, *other = nullptr;
  for (const model::PostalAddress& a : c.Addresses) {
    // slot refers to one of the two pointers, so setting it fills home or other. An address not
    // marked home counts as other, whatever its kinds, and the first of each sort stays.
    const model::PostalAddress*& slot = HasKind(a.Kinds, "home") ? home : other;
    if (!slot) slot = &a;
  }
  if (home) {
    AppendAddress(out, *home,
                  {"mozillaHomeStreet", "mozillaHomeStreet2", "mozillaHomeLocalityName", "mozillaHomeState",
                   "mozillaHomePostalCode", "mozillaHomeCountryName"});
  }
  if (other) AppendAddress(out, *other, {"street", "mozillaWorkStreet2", "l", "st", "postalCode", "c"});
}

// Phones by the attribute of their kind; the mail programs have one each.
void AppendPhones(std::string& out, const Contact& c) {
  // The order decides for a phone of several kinds: one that is both home and fax goes out as
  // facsimileTelephoneNumber, since fax is tried first. A phone with none of these kinds becomes
  // telephoneNumber, which the reader takes as work.
  constexpr std::pair<std::string_view, std::string_view> kByKind[] = {
      {"fax", "facsimileTelephoneNumber"}, {"cell", "mobile"}, {"pager", "pager"}, {"home", "homePhone"}};
  std::vector<std::string_view> written;
  for (const model::TypedValue& p : c.Phones) {
    std::string_view attribute = "telephoneNumber";
    for (const auto& [kind, name] : kByKind) {
      if (HasKind(p.Kinds, kind)) {
        attribute = name;
        break;
      }
    }
    if (std::find(written.begin(), written.end(), attribute) != written.end()) continue;
    written.push_back(attribute);
    Append(out, attribute, p.Value);
  }
}

void AppendUrls(std::string& out, const Contact& c) {
  bool home = false, work = false;
  for (const model::TypedValue& u : c.Urls) {
    bool isHome = HasKind(u.Kinds, "home");
    // A web page without the home kind takes the work place, even when it has no kind at all.
    bool& done = isHome ? home : work;
    if (done) continue;
    done = true;
    Append(out, isHome ? "mozillaHomeUrl" : "mozillaWorkUrl", u.Value);
  }
}

void AppendKept(std::string& out, const Contact& c) {
  for (const std::string& line : c.OtherProperties) {
    std::string name, value;
    // rfind with position 0 looks for the prefix at the very start of the name and nowhere else.
    if (!SplitExtensionProperty(line, name, value) || name.rfind(kKeptPrefix, 0) != 0) continue;
    // X-LDIF-CUSTOM1 goes back as custom1; LDIF attribute names do not depend on case.
    Append(out, text::AsciiLower(std::string_view(name).substr(kKeptPrefix.size())), value);
  }
}

// An ISO 8601 birthday ("1979-03-09", "--03-09") as the mail programs'
// three attributes; another form is left out, as they have none for it.
void AppendBirthday(std::string& out, std::string_view iso) {
  if (iso.size() != 10 || iso[4] != '-' || iso[7] != '-') return;
  if (iso.substr(0, 2) != "--") Append(out, "birthyear", iso.substr(0, 4));
  Append(out, "birthmonth", iso.substr(5, 2));
  Append(out, "birthday", iso.substr(8, 2));
}

// The formatted name wins, then given and family name, then the organization, so that a company
// without a person still has a cn. The blank goes in only when both names are there. The result
// serves both dn and cn.
std::string CommonName(const Contact& c) {
  if (!c.Name.Formatted.empty()) return c.Name.Formatted;
  std::string name = c.Name.Given;
  if (!name.empty() && !c.Name.Family.empty()) name += ' ';
  name += c.Name.Family;
  return name.empty() ? c.Organization : name;
}

}  // namespace

std::string WriteLdifContacts(const std::vector<Contact>& contacts) {
  std::string out;
  for (const Contact& c : contacts) {
    std::string cn = CommonName(c);
    std::string dn = "cn=" + cn;
    if (!c.Emails.empty()) dn += ",mail=" + c.Emails.front().Value;
    // The dn opens the record, as LDIF asks. One character outside ASCII in the name or address
    // turns the whole dn into base64.
    Append(out, "dn", dn);
    for (const char* objectClass : {"top", "person", "organizationalPerson", "inetOrgPerson", "mozillaAbPersonAlpha"})
      Append(out, "objectclass", objectClass);
    Append(out, "givenName", c.Name.Given);
    Append(out, "sn", c.Name.Family);
    Append(out, "cn", cn);
    Append(out, "mozillaNickname", c.Nickname);
    Append(out, "mail", c.Emails.empty() ? "" : c.Emails[0].Value);
    Append(out, "mozillaSecondEmail", c.Emails.size() < 2 ? "" : c.Emails[1].Value);
    AppendPhones(out, c);
    AppendAddresses(out, c);
    Append(out, "title", c.Title);
    Append(out, "o", c.Organization);
    AppendUrls(out, c);
    Append(out, "description", c.Note);
    AppendBirthday(out, c.Birthday);
    AppendKept(out, c);
    // The blank line ends the record; without it the next contact's attributes would be read into
    // this one.
    out += '\n';
  }
  return out;
}

}  // namespace kelto::interchange
