/*
 * Turns whole contacts into CSV text through one table: the columns are declared first, then each
 * contact opens a row and sets its cells by column name, and the finished table is written out
 * under its header. The Google form measures the contacts before it declares its groups, so that
 * the fullest contact finds a column for each entry. The Outlook form has a fixed header, where
 * addresses, phones and e-mail addresses compete for the places and the earlier one in the contact
 * wins.
 */
#include "interchange/csv_contact_writer.hpp"

#include <algorithm>
#include <array>
#include <map>

#include "interchange/contact_text.hpp"

namespace kelto::interchange {
namespace {

using model::Contact;

// Blanks at an end force quotes because a reader may drop them from an unquoted cell, as
// ForEachCsvRow does. Inside the quotes each quote is doubled, so the cell a"b is written as
// "a""b".
void AppendCell(std::string& out, std::string_view cell) {
  bool quoted = cell.find_first_of(",\"\r\n") != std::string_view::npos ||
                (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
  if (!quoted) {
    out.append(cell);
    return;
  }
  out.push_back('"');
  for (char c : cell) {
    if (c == '"') out.push_back('"');
    out.push_back(c);
  }
  out.push_back('"');
}

// A table of named columns filled row by row.
class Table {
 public:
  // Declare every column before the first Row: a row takes its width from the header when it is
  // opened and does not grow afterwards. A name declared twice keeps the position it got first.
  void Column(std::string name) {
    index_.emplace(name, header_.size());
    header_.push_back(std::move(name));
  }
  void Row() { rows_.emplace_back(header_.size()); }
  // Fills the row opened last, so Row must have been called. An empty value changes nothing, which
  // lets callers set each part without testing it, and a later value that is not empty replaces an
  // earlier one. A name without a column is passed over in silence.
  void Set(const std::string& column, std::string_view value) {
    auto it = index_.find(column);
    if (it != index_.end() && !value.empty()) rows_.back()[it->second] = value;
  }
  std::string Text() const {
    std::string out;
    AppendRow(out, header_);
    for (const auto& row : rows_) AppendRow(out, row);
    return out;
  }

 private:
  // Empty cells keep their commas, so each line has as many cells as the header: three cells with
  // only the middle one set to "b" give ",b,".
  static void AppendRow(std::string& out, const std::vector<std::string>& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
      if (i > 0) out += ',';
      AppendCell(out, cells[i]);
    }
    out += "\r\n";
  }
  std::vector<std::string> header_;
  std::map<std::string, std::size_t> index_;
  std::vector<std::vector<std::string>> rows_;
};

std::string Joined(const std::vector<std::string>& parts, std::string_view separator) {
  std::string joined;
  for (const std::string& part : parts) {
    // The separator waits until there is text before it, so leading empty parts leave no trace: ""
    // and "b" give "b".
    if (!joined.empty()) joined += separator;
    joined += part;
  }
  return joined;
}

// An address that has only a country code still fills its country column.
std::string CountryOf(const model::PostalAddress& a) { return a.Country.empty() ? a.CountryCode : a.Country; }

// Google: numbered groups of columns, as many as the contacts need.
struct Numbered {
  const char* prefix;  // "Phone"
  // A lambda without captures converts to this plain function pointer, so each group can count its
  // own member of the contact.
  std::size_t (*count)(const Contact&);
  std::vector<const char*> parts;  // after "Phone 1 - "
};

// The prefixes and parts must match, letter for letter, the names SetValues and SetGoogleAddresses
// build, since Table::Set ignores a name that was not declared.
const Numbered kGoogleGroups[] = {
    {"E-mail", [](const Contact& c) { return c.Emails.size(); }, {"Type", "Value"}},
    {"Phone", [](const Contact& c) { return c.Phones.size(); }, {"Type", "Value"}},
    {"Address",
     [](const Contact& c) { return c.Addresses.size(); },
     {"Type", "Street", "Extended Address", "City", "Region", "Postal Code", "Country"}},
    {"Website", [](const Contact& c) { return c.Urls.size(); }, {"Type", "Value"}},
};

// The number counts from 1: "Phone", 2 and "Value" give "Phone 2 - Value".
std::string GroupColumn(const char* prefix, std::size_t n, const char* part) {
  return std::string(prefix) + " " + std::to_string(n) + " - " + part;
}

void SetValues(Table& t, const char* prefix, const std::vector<model::TypedValue>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    // The kinds share one cell, so "home" and "cell" are written as "home ::: cell".
    t.Set(GroupColumn(prefix, i + 1, "Type"), Joined(values[i].Kinds, " ::: "));
    t.Set(GroupColumn(prefix, i + 1, "Value"), values[i].Value);
  }
}

void SetGoogleAddresses(Table& t, const std::vector<model::PostalAddress>& addresses) {
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    const model::PostalAddress& a = addresses[i];
    auto column = [&](const char* part) { return GroupColumn("Address", i + 1, part); };
    // The offset is 0 for an address without street lines, as stepping past the end of an empty
    // vector is undefined.
    std::vector<std::string> rest(a.StreetLines.begin() + (a.StreetLines.empty() ? 0 : 1), a.StreetLines.end());
    t.Set(column("Type"), Joined(a.Kinds, " ::: "));
    t.Set(column("Street"), a.StreetLines.empty() ? "" : a.StreetLines.front());
    // The lines after the first stay separate lines within one cell, which AppendCell then quotes
    // for its line feeds: A, B, C puts A in Street and B and C here.
    t.Set(column("Extended Address"), Joined(rest, "\n"));
    t.Set(column("City"), a.Locality);
    t.Set(column("Region"), a.Region);
    t.Set(column("Postal Code"), a.PostalCode);
    t.Set(column("Country"), CountryOf(a));
  }
}

// The columns must come in the order of the parts below: prefix, given, additional, family,
// suffix. Only the position links a column to its part.
void SetName(Table& t, const Contact& c, const std::array<const char*, 5>& columns) {
  const model::ContactName& n = c.Name;
  const std::string* parts[] = {&n.Prefix, &n.Given, &n.Additional, &n.Family, &n.Suffix};
  for (std::size_t i = 0; i < columns.size(); ++i) t.Set(columns[i], *parts[i]);
}

// The kept X- properties as columns, each contact's in its order where the
// contacts' orders agree: a name new to the list goes after the one the
// contact has before it, or before the first it has after it.
std::vector<std::string> KeptColumns(const std::vector<Contact>& contacts) {
  std::vector<std::string> columns;
  std::string name, value;
  for (const Contact& c : contacts) {
    std::vector<std::string> own;
    for (const std::string& line : c.OtherProperties) {
      if (SplitExtensionProperty(line, name, value)) own.push_back(name);
    }
    // Looked up afresh at each use, because an insertion into the vector invalidates iterators
    // taken before it.
    auto at = [&](const std::string& n) { return std::find(columns.begin(), columns.end(), n); };
    for (std::size_t i = 0; i < own.size(); ++i) {
      if (at(own[i]) != columns.end()) continue;
      auto place = columns.end();
      if (i > 0) {
        // The name before this one is in the list by now, either found there or inserted in the
        // previous step, so there is an element to step past. With A, C listed and a contact
        // holding A, B, C, B goes in after A and gives A, B, C.
        place = std::next(at(own[i - 1]));
      } else {
        // The contact's first name has nothing before it, so the nearest later name already listed
        // fixes its place: with B listed, a contact holding A, B gives A, B. If none is listed, it
        // goes to the end.
        for (std::size_t j = 1; j < own.size() && place == columns.end(); ++j) place = at(own[j]);
      }
      columns.insert(place, own[i]);
    }
  }
  return columns;
}

}  // namespace

std::string WriteGoogleCsv(const std::vector<Contact>& contacts) {
  Table t;
  for (const char* name : {"Name", "Name Prefix", "Given Name", "Additional Name", "Family Name", "Name Suffix",
                           "Nickname", "Birthday", "Notes", "Organization 1 - Name", "Organization 1 - Title"}) {
    t.Column(name);
  }
  for (const Numbered& g : kGoogleGroups) {
    std::size_t most = 0;
    // The contact with the most entries sets the number of groups: contacts with 0, 2 and 1 phones
    // give Phone 1 and Phone 2. A group nobody uses gets no columns.
    for (const Contact& c : contacts) most = std::max(most, g.count(c));
    for (std::size_t n = 1; n <= most; ++n) {
      for (const char* part : g.parts) t.Column(GroupColumn(g.prefix, n, part));
    }
  }
  // The last columns to be declared; they have to be in place before the loop below opens its
  // first row.
  for (const std::string& name : KeptColumns(contacts)) t.Column(name);
  std::string name, value;
  for (const Contact& c : contacts) {
    t.Row();
    t.Set("Name", c.Name.Formatted);
    SetName(t, c, {"Name Prefix", "Given Name", "Additional Name", "Family Name", "Name Suffix"});
    t.Set("Nickname", c.Nickname);
    t.Set("Birthday", c.Birthday);
    t.Set("Notes", c.Note);
    t.Set("Organization 1 - Name", c.Organization);
    t.Set("Organization 1 - Title", c.Title);
    SetValues(t, "E-mail", c.Emails);
    SetValues(t, "Phone", c.Phones);
    SetGoogleAddresses(t, c.Addresses);
    SetValues(t, "Website", c.Urls);
    for (const std::string& line : c.OtherProperties) {
      if (SplitExtensionProperty(line, name, value)) t.Set(name, value);
    }
  }
  return t.Text();
}

namespace {

// The comparison is exact, case included, so the kinds must be spelled as the callers below spell
// them.
bool HasKind(const std::vector<std::string>& kinds, std::string_view kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// In the order Outlook writes them, its phones alphabetical.
constexpr const char* kOutlookColumns[] = {"Title",
                                           "First Name",
                                           "Middle Name",
                                           "Last Name",
                                           "Suffix",
                                           "Company",
                                           "Job Title",  //
                                           "Business Street",
                                           "Business Street 2",
                                           "Business Street 3",
                                           "Business City",
                                           "Business State",
                                           "Business Postal Code",
                                           "Business Country/Region",  //
                                           "Home Street",
                                           "Home Street 2",
                                           "Home Street 3",
                                           "Home City",
                                           "Home State",
                                           "Home Postal Code",
                                           "Home Country/Region",  //
                                           "Other Street",
                                           "Other Street 2",
                                           "Other Street 3",
                                           "Other City",
                                           "Other State",
                                           "Other Postal Code",
                                           "Other Country/Region",  //
                                           "Business Fax",
                                           "Business Phone",
                                           "Business Phone 2",
                                           "Home Fax",
                                           "Home Phone",
                                           "Home Phone 2",
                                           "Mobile Phone",
                                           "Other Phone",
                                           "Pager",  //
                                           "E-mail Address",
                                           "E-mail 2 Address",
                                           "E-mail 3 Address",
                                           "Birthday",
                                           "Notes",
                                           "Web Page",
                                           "Nickname"};

// Outlook's address groups by kind; an address of no kind is "Other".
const char* OutlookGroup(const model::PostalAddress& a) {
  // Work is tested first, so an address that is both work and home goes to Business.
  if (HasKind(a.Kinds, "work")) return "Business";
  if (HasKind(a.Kinds, "home")) return "Home";
  return "Other";
}

void SetOutlookAddresses(Table& t, const Contact& c) {
  std::vector<std::string> used;
  for (const model::PostalAddress& a : c.Addresses) {
    std::string g = OutlookGroup(a);
    // A group has room for one address, and the first to claim it keeps it: of home, work, home,
    // the third is left out. Without this test its cells would mix with those of the first.
    if (std::find(used.begin(), used.end(), g) != used.end()) continue;
    used.push_back(g);
    // The third street column takes every line after the second.
    std::vector<std::string> rest(a.StreetLines.begin() + std::min<std::ptrdiff_t>(2, std::ssize(a.StreetLines)),
                                  a.StreetLines.end());
    // The street lines that exist are set one by one, and four lines A, B, C, D end as A, B and
    // "C, D". With two or fewer, the clamped offset leaves rest empty.
    t.Set(g + " Street", a.StreetLines.size() > 0 ? a.StreetLines[0] : "");
    t.Set(g + " Street 2", a.StreetLines.size() > 1 ? a.StreetLines[1] : "");
    t.Set(g + " Street 3", Joined(rest, ", "));
    t.Set(g + " City", a.Locality);
    t.Set(g + " State", a.Region);
    t.Set(g + " Postal Code", a.PostalCode);
    t.Set(g + " Country/Region", CountryOf(a));
  }
}

// The columns a phone of these kinds may go to, in order.
std::vector<std::string> OutlookPhoneColumns(const std::vector<std::string>& kinds) {
  bool work = HasKind(kinds, "work"), home = HasKind(kinds, "home");
  // The device outranks the place: a work cell phone goes to Mobile Phone, not Business Phone. A
  // fax counts as a home one only when it is not also work, so a fax with neither kind goes to
  // Business Fax.
  if (HasKind(kinds, "fax")) return {home && !work ? "Home Fax" : "Business Fax"};
  if (HasKind(kinds, "cell")) return {"Mobile Phone"};
  if (HasKind(kinds, "pager")) return {"Pager"};
  if (work) return {"Business Phone", "Business Phone 2"};
  if (home) return {"Home Phone", "Home Phone 2"};
  return {"Other Phone"};
}

void SetOutlookPhones(Table& t, const Contact& c) {
  std::vector<std::string> used;
  for (const model::TypedValue& p : c.Phones) {
    for (const std::string& column : OutlookPhoneColumns(p.Kinds)) {
      // Each phone takes the first of its columns still free in this contact. Of three work
      // phones, the first two fill Business Phone and Business Phone 2, and the third finds both
      // taken and is left out.
      if (std::find(used.begin(), used.end(), column) != used.end()) continue;
      used.push_back(column);
      t.Set(column, p.Value);
      break;
    }
  }
}

}  // namespace

std::string WriteOutlookCsv(const std::vector<Contact>& contacts) {
  Table t;
  // The header does not depend on the contacts, so an empty list still gives the full header line.
  for (const char* name : kOutlookColumns) t.Column(name);
  constexpr const char* kEmails[] = {"E-mail Address", "E-mail 2 Address", "E-mail 3 Address"};
  for (const Contact& c : contacts) {
    t.Row();
    // Outlook's "Title" holds the name's prefix; the contact's own Title goes to "Job Title"
    // below.
    SetName(t, c, {"Title", "First Name", "Middle Name", "Last Name", "Suffix"});
    t.Set("Company", c.Organization);
    t.Set("Job Title", c.Title);
    SetOutlookAddresses(t, c);
    SetOutlookPhones(t, c);
    // Stops at whichever ends first, the three columns or the contact's addresses.
    for (std::size_t i = 0; i < std::size(kEmails) && i < c.Emails.size(); ++i) t.Set(kEmails[i], c.Emails[i].Value);
    t.Set("Birthday", c.Birthday);
    t.Set("Notes", c.Note);
    t.Set("Web Page", c.Urls.empty() ? "" : c.Urls.front().Value);
    t.Set("Nickname", c.Nickname);
  }
  return t.Text();
}

}  // namespace kelto::interchange
