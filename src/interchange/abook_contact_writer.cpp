#include <algorithm>

#include "interchange/abook_contact.hpp"
#include "interchange/contact_text.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

constexpr std::string_view kKeptPrefix = "X-ABOOK-";

// key=value, the value on one line; nothing for an empty value.
void AppendKey(std::string& out, std::string_view key, std::string_view value) {
  if (value.empty()) return;
  out.append(key).append("=");
  for (char c : value) out.push_back(c == '\n' || c == '\r' ? ' ' : c);
  out += '\n';
}

bool HasKind(const model::TypedValue& v, std::string_view kind) {
  return std::find(v.Kinds.begin(), v.Kinds.end(), kind) != v.Kinds.end();
}

// The first phone of each of abook's phone keys.
void AppendPhones(std::string& out, const Contact& c) {
  const model::TypedValue *home = nullptr, *work = nullptr, *fax = nullptr, *mobile = nullptr;
  for (const model::TypedValue& p : c.Phones) {
    const model::TypedValue** slot = HasKind(p, "fax")    ? &fax
                                     : HasKind(p, "cell") ? &mobile
                                     : HasKind(p, "work") ? &work
                                                          : &home;
    if (!*slot) *slot = &p;
  }
  for (auto [key, phone] : {std::pair{"phone", home}, {"workphone", work}, {"fax", fax}, {"mobile", mobile}}) {
    if (phone) AppendKey(out, key, phone->Value);
  }
}

void AppendAddress(std::string& out, const model::PostalAddress& a) {
  std::vector<std::string> rest(a.StreetLines.begin() + (a.StreetLines.empty() ? 0 : 1), a.StreetLines.end());
  AppendKey(out, "address", a.StreetLines.empty() ? "" : a.StreetLines.front());
  AppendKey(out, "address2", JoinedParts(rest, ", "));
  AppendKey(out, "city", a.Locality);
  AppendKey(out, "state", a.Region);
  AppendKey(out, "zip", a.PostalCode);
  AppendKey(out, "country", a.Country.empty() ? a.CountryCode : a.Country);
}

// The kept keys back under their names, and the name's parts in the
// highest custom field they leave free.
void AppendKeptAndNameParts(std::string& out, const Contact& c) {
  std::vector<std::string> used;
  for (const std::string& line : c.OtherProperties) {
    std::string name, value;
    if (!SplitExtensionProperty(line, name, value) || name.rfind(kKeptPrefix, 0) != 0) continue;
    std::string key = text::AsciiLower(std::string_view(name).substr(kKeptPrefix.size()));
    AppendKey(out, key, value);
    used.push_back(key);
  }
  const model::ContactName& n = c.Name;
  if (n.Prefix.empty() && n.Given.empty() && n.Additional.empty() && n.Family.empty() && n.Suffix.empty()) return;
  for (char slot = '5'; slot >= '1'; --slot) {
    std::string key = std::string("custom") + slot;
    if (std::find(used.begin(), used.end(), key) != used.end()) continue;
    AppendKey(out, key,
              "N:" + VcardEscaped(n.Family) + ";" + VcardEscaped(n.Given) + ";" + VcardEscaped(n.Additional) + ";" +
                  VcardEscaped(n.Prefix) + ";" + VcardEscaped(n.Suffix));
    return;
  }
}

}  // namespace

std::string WriteAbookContacts(const std::vector<Contact>& contacts) {
  // version: the file format of abook 0.6.1, which this is.
  std::string out = "# abook addressbook file\n\n[format]\nprogram=keltoadr\nversion=0.6.1\n\n\n";
  for (std::size_t i = 0; i < contacts.size(); ++i) {
    const Contact& c = contacts[i];
    out += "[" + std::to_string(i) + "]\n";
    AppendKey(out, "name", DisplayName(c));
    std::vector<std::string> emails;
    for (const model::TypedValue& e : c.Emails) emails.push_back(e.Value);
    AppendKey(out, "email", JoinedParts(emails, ","));
    if (!c.Addresses.empty()) AppendAddress(out, c.Addresses.front());
    AppendPhones(out, c);
    AppendKey(out, "nick", c.Nickname);
    if (!c.Urls.empty()) AppendKey(out, "url", c.Urls.front().Value);
    AppendKey(out, "notes", c.Note);
    AppendKeptAndNameParts(out, c);
    out += '\n';
  }
  return out;
}

}  // namespace kelto::interchange
