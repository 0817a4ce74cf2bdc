/*
 * Reads LDIF records and hands each to the sink as a contact once the record has ended.
 * ReadLdifContacts joins folded lines into one logical line, Add splits that into a name and a
 * value, and Finish maps the collected names like a header and the values like one row under it.
 * The mapping is carried from record to record and made anew when the attributes differ. A logical
 * line is known to be complete only when a line that does not continue it arrives, or the text
 * ends, so it is always stored one step late.
 */
#include <algorithm>
#include <optional>

#include "interchange/base64.hpp"
#include "interchange/contact_text.hpp"
#include "interchange/csv_contact_columns.hpp"
#include "interchange/input_text.hpp"
#include "interchange/ldif_contact.hpp"
#include "interchange/read_result.hpp"
#include "text/ascii.hpp"

namespace kelto::interchange {
namespace {

using P = ContactPart;

// What both the mail programs and abook write.
constexpr KnownContactColumn kCommon[] = {
    {"givenName", P::Given, "", ""},
    {"sn", P::Family, "", ""},
    {"surname", P::Family, "", ""},
    {"cn", P::Formatted, "", ""},
    {"mozillaNickname", P::Nickname, "", ""},
    {"xmozillanickname", P::Nickname, "", ""},
    {"title", P::Title, "", ""},
    {"o", P::Organization, "", ""},
    {"description", P::Note, "", ""},
    {"birthyear", P::BirthYear, "", ""},
    {"birthmonth", P::BirthMonth, "", ""},
    {"birthday", P::Birthday, "", ""},
    {"mail", P::Email, "", ""},
    {"mozillaSecondEmail", P::Email, "", ""},
    {"xmozillasecondemail", P::Email, "", ""},
    {"telephoneNumber", P::Phone, "", "work"},
    {"homePhone", P::Phone, "", "home"},
    {"facsimileTelephoneNumber", P::Phone, "", "fax"},
    {"mobile", P::Phone, "", "cell"},
    {"cellphone", P::Phone, "", "cell"},
    {"pager", P::Phone, "", "pager"},
    {"mozillaWorkUrl", P::Url, "", "work"},
    {"workurl", P::Url, "", "work"},
    {"mozillaHomeUrl", P::Url, "", "home"},
    {"homeurl", P::Url, "", "home"},
    {"mozillaHomeStreet", P::Street, "home", "home"},
    {"mozillaHomeStreet2", P::Street2, "home", "home"},
    {"mozillaHomeLocalityName", P::Locality, "home", "home"},
    {"mozillaHomeState", P::Region, "home", "home"},
    {"mozillaHomePostalCode", P::PostalCode, "home", "home"},
    {"mozillaHomeCountryName", P::Country, "home", "home"},
};

// The mail programs' other address is the work address.
constexpr KnownContactColumn kWorkAddress[] = {
    {"street", P::Street, "work", "work"},
    {"mozillaWorkStreet2", P::Street2, "work", "work"},
    {"l", P::Locality, "work", "work"},
    {"st", P::Region, "work", "work"},
    {"postalCode", P::PostalCode, "work", "work"},
    {"c", P::Country, "work", "work"},
};

// abook's one address, of no kind.
constexpr KnownContactColumn kAbookAddress[] = {
    {"streetaddress", P::Street, "", ""},  {"streetaddress2", P::Street2, "", ""},
    {"locality", P::Locality, "", ""},     {"st", P::Region, "", ""},
    {"postalCode", P::PostalCode, "", ""}, {"countryname", P::Country, "", ""},
};

// st and postalCode stand in both address tables with different kinds, so a record is mapped with
// one set of tables or the other, not with both.
const std::span<const KnownContactColumn> kMailTables[] = {kCommon, kWorkAddress};
const std::span<const KnownContactColumn> kAbookTables[] = {kCommon, kAbookAddress};

// Attributes that are the record's frame, not the person.
bool IsFrame(std::string_view lower) { return lower == "dn" || lower == "objectclass" || lower == "version"; }

// names and values run in parallel: entry i of both comes from the same attribute line. An
// attribute that is repeated has an entry for each time it came with a value.
struct Record {
  int line = 0;
  std::vector<std::string> names;  // "ldif-" and the attribute for those kept
  std::vector<std::string> values;
  bool abookAddress = false;
};

// The name ends at the first colon, so later ones stay in the value: "description: at 10:30" gives
// "at 10:30". A line with no colon, or with nothing before it, is passed over.
void Add(Record& r, std::string_view logical, int number) {
  std::size_t colon = logical.find(':');
  if (colon == std::string_view::npos || colon == 0) return;
  std::string name(text::Trim(logical.substr(0, colon), text::kBlanksAndBreaks));
  std::string lower = text::AsciiLower(name);
  if (IsFrame(lower)) return;
  std::string_view rest = logical.substr(colon + 1);
  std::string value;
  // A second colon right after the first marks base64: for "cn:: QW5u" rest is ": QW5u", and the
  // part after its colon is decoded, to "Ann". Decoded values keep the blanks at their ends, while
  // plain values are trimmed.
  if (!rest.empty() && rest[0] == ':') {
    auto decoded = Base64Decoded(rest.substr(1));
    if (!decoded) throw ReadError(number, "a base64 value (\"" + name + "::\") that is not base64");
    value = std::move(*decoded);
  } else {
    value = text::Trim(rest, text::kBlanksAndBreaks);
  }
  if (value.empty()) return;
  // These names stand in abook's address table and not in the other one. One of them with a value
  // settles the choice for the whole record, wherever it comes in it.
  r.abookAddress = r.abookAddress || lower == "streetaddress" || lower == "locality" || lower == "countryname";
  r.names.push_back(std::move(name));
  r.values.push_back(std::move(value));
}

// The columns the last record's attributes gave: an export writes most
// records with the same attributes, so most records need no new mapping.
struct Mapping {
  std::vector<std::string> names;
  bool abookAddress = false;
  ContactColumns columns;
};

// The result refers into last and holds until the next call replaces it. Columns go by position,
// so the old mapping fits only when the names are equal and in the same order. The empty Mapping
// at the start is no false match, as Finish passes no record without names.
const ContactColumns& ColumnsOf(const Record& r, Mapping& last) {
  if (r.names == last.names && r.abookAddress == last.abookAddress) return last.columns;
  ColumnTables tables = r.abookAddress ? ColumnTables(kAbookTables) : ColumnTables(kMailTables);
  last = {r.names, r.abookAddress, ContactColumnsFrom(r.names, tables).value_or(ContactColumns{})};
  // The prefix is added after the mapping, so the tables are matched against the bare names, and
  // it is added once for each mapping, not for each record.
  for (auto& [index, header] : last.columns.kept) header = "x-ldif-" + header;
  return last.columns;
}

// False means that the sink wants no more. A record left with no attributes, such as one of dn and
// objectclass alone, gives no contact and reading goes on.
bool Finish(Record& r, Mapping& last, const ContactSink& sink) {
  if (r.names.empty()) return true;
  return sink({ContactFromRow(ColumnsOf(r, last), r.values), r.line});
}

}  // namespace

void ReadLdifContacts(std::string_view text, const ContactSink& sink) {
  std::optional<Record> record;
  Mapping last;
  std::string logical;  // the line being unfolded
  int logicalLine = 0;
  bool any = false, more = true;
  auto flush = [&] {
    if (!logical.empty() && record) Add(*record, logical, logicalLine);
    logical.clear();
  };
  ForEachLine(text, [&](const Line& line) {
    // This test must come before the one for a blank line: a line of a single blank continues the
    // value and does not end the record. Just one blank is taken off, so "long" followed by " er"
    // becomes "longer".
    if (!line.text.empty() && line.text[0] == ' ') {
      logical.append(line.text.substr(1));
      return true;
    }
    // The line before is complete now. It has to be stored before a blank line finishes the
    // record, or the record would lose its last attribute.
    flush();
    if (IsBlank(line.text)) {
      if (record) more = Finish(*record, last, sink);
      record.reset();
      return more;
    }
    if (line.text[0] == '#') return true;
    if (!record) record = Record{line.number, {}, {}, false};
    any = true;
    logical = line.text;
    logicalLine = line.number;
    return true;
  });
  // The text need not end with a blank line, so the last attribute and the last record are
  // finished here.
  flush();
  if (record && more) Finish(*record, last, sink);
  if (!any) throw ReadError(0, "no LDIF record in it");
}

}  // namespace kelto::interchange
