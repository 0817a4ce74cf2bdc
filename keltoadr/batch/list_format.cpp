/*
 * Turns the contacts a search found into one string in the asked format. A table of fields is the
 * centre: each entry has a name and two functions, one giving a cell for text, TSV and CSV, the
 * other finished JSON. Callers hold fields as positions in that table, got from ListFieldsNamed or
 * DefaultListFields, and hand them to WriteList. The tabular forms first gather a table of cells
 * and then lay it out, JSON is built straight from the contacts, and vCards go to the interchange
 * writer, which gets the whole contacts and not the chosen fields.
 */
#include "keltoadr/batch/list_format.hpp"

#include <algorithm>
#include <functional>

#include "interchange/contact_text.hpp"
#include "interchange/vcard_contact_writer.hpp"
#include "keltoadr/batch/json_text.hpp"

namespace kelto::keltoadr::batch {
namespace {

using model::Contact;

// A field as a cell of the tabular forms and as a JSON value.
struct ListField {
  std::string_view name;
  // The slot comes as an argument because it is taken from the record beside the contact; the slot
  // field alone uses it.
  std::function<std::string(const Contact&, int slot)> cell;
  // Gives a complete JSON value, already quoted and escaped where it is a string, since Json()
  // appends it as it is.
  std::function<std::string(const Contact&, int slot)> json;
};

ListField TextField(std::string_view name, std::string Contact::*field) {
  return {name, [field](const Contact& c, int) { return c.*field; },
          [field](const Contact& c, int) { return JsonString(c.*field); }};
}

ListField NamePart(std::string_view name, std::string model::ContactName::*part) {
  return {name, [part](const Contact& c, int) { return c.Name.*part; },
          [part](const Contact& c, int) { return JsonString(c.Name.*part); }};
}

// Phones, e-mail addresses and URLs: their values joined in a cell, objects
// of value and kinds in JSON.
ListField TypedList(std::string_view name, std::vector<model::TypedValue> Contact::*list) {
  // The lambdas capture the member pointer by value, so they stay valid in the static table after
  // this call has returned.
  return {name,
          [list](const Contact& c, int) {
            std::vector<std::string> values;
            for (const model::TypedValue& v : c.*list) values.push_back(v.Value);
            return interchange::JoinedParts(values, ", ");
          },
          [list](const Contact& c, int) {
            std::string json = "[";
            // A size above 1 means that something follows the opening bracket, so the comma goes
            // before each object but the first; an empty list gives [].
            for (const model::TypedValue& v : c.*list)
              json += (json.size() > 1 ? "," : "") + ("{\"value\":" + JsonString(v.Value)) +
                      ",\"kinds\":" + JsonStrings(v.Kinds) + "}";
            return json + "]";
          }};
}

std::string AddressCell(const model::PostalAddress& a) {
  std::vector<std::string> parts = a.StreetLines;
  // One country part: the name, or the code when the name is empty. With no name and the code DE
  // the cell ends in DE; AddressJson keeps the two apart.
  parts.insert(parts.end(), {a.Locality, a.Region, a.PostalCode, a.Country.empty() ? a.CountryCode : a.Country});
  return interchange::JoinedParts(parts, ", ");
}

std::string AddressJson(const model::PostalAddress& a) {
  return "{\"street\":" + JsonStrings(a.StreetLines) + ",\"locality\":" + JsonString(a.Locality) +
         ",\"region\":" + JsonString(a.Region) + ",\"postcode\":" + JsonString(a.PostalCode) +
         ",\"country\":" + JsonString(a.Country) + ",\"countrycode\":" + JsonString(a.CountryCode) +
         ",\"kinds\":" + JsonStrings(a.Kinds) + "}";
}

ListField Addresses() {
  return {"addresses",
          [](const Contact& c, int) {
            std::vector<std::string> cells;
            for (const model::PostalAddress& a : c.Addresses) cells.push_back(AddressCell(a));
            return interchange::JoinedParts(cells, "; ");
          },
          [](const Contact& c, int) {
            std::string json = "[";
            for (const model::PostalAddress& a : c.Addresses) json += (json.size() > 1 ? "," : "") + AddressJson(a);
            return json + "]";
          }};
}

// The order here is the order of the JSON keys and of ListFieldNames, and a field's position is
// what the chosen-field vectors hold: slot is 0, name 1, emails 10, phones 11. The table is built
// on the first call and lives on, so references to it and its names stay valid.
const std::vector<ListField>& Fields() {
  static const std::vector<ListField> fields = {
      {"slot", [](const Contact&, int slot) { return std::to_string(slot); },
       [](const Contact&, int slot) { return std::to_string(slot); }},
      {"name", [](const Contact& c, int) { return interchange::DisplayName(c); },
       [](const Contact& c, int) { return JsonString(interchange::DisplayName(c)); }},
      NamePart("prefix", &model::ContactName::Prefix),
      NamePart("given", &model::ContactName::Given),
      NamePart("additional", &model::ContactName::Additional),
      NamePart("family", &model::ContactName::Family),
      NamePart("suffix", &model::ContactName::Suffix),
      TextField("nickname", &Contact::Nickname),
      TextField("organization", &Contact::Organization),
      TextField("title", &Contact::Title),
      TypedList("emails", &Contact::Emails),
      TypedList("phones", &Contact::Phones),
      TypedList("urls", &Contact::Urls),
      Addresses(),
      TextField("birthday", &Contact::Birthday),
      TextField("note", &Contact::Note),
      TextField("uid", &Contact::Uid),
  };
  return fields;
}

constexpr std::pair<std::string_view, ListFormat> kFormats[] = {
    {"text", ListFormat::Text}, {"tsv", ListFormat::Tsv},     {"csv", ListFormat::Csv},
    {"json", ListFormat::Json}, {"vcard", ListFormat::Vcard},
};

// A cell on one line: tabs and line breaks would end it.
std::string OneLine(std::string cell) {
  // Each such character becomes one blank, so a CR LF pair leaves two; the text and TSV forms
  // cannot give the line break back.
  std::replace_if(
      cell.begin(), cell.end(), [](char ch) { return ch == '\t' || ch == '\n' || ch == '\r'; }, ' ');
  return cell;
}

// RFC 4180: quoted only when it holds a separator, a quote or a line break.
std::string CsvCell(const std::string& cell) {
  if (cell.find_first_of(",\"\r\n") == std::string::npos) return cell;
  std::string quoted = "\"";
  // A quote inside is doubled: the cell Roe, "Al" is written as "Roe, ""Al""".
  for (char ch : cell) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
  return quoted + '"';
}

// Characters, not bytes, for the columns of the text form.
std::size_t Width(std::string_view utf8) {
  // Counts the bytes that do not continue a UTF-8 character, those whose top two bits are not 10.
  // é is the bytes C3 A9: C3 counts, A9 does not, so its width is 1.
  return static_cast<std::size_t>(
      std::count_if(utf8.begin(), utf8.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xc0) != 0x80; }));
}

using Table = std::vector<std::vector<std::string>>;

// One row for each contact, one cell for each chosen field in the order asked. The contacts and
// records of found must run in parallel, since row i takes its slot from records[i].
Table Cells(const std::vector<std::size_t>& fields, const LiveContacts& found, bool oneLine) {
  Table rows;
  for (std::size_t i = 0; i < found.contacts.size(); ++i) {
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t f : fields) {
      std::string cell = Fields()[f].cell(found.contacts[i], found.records[i].RecordNo);
      row.push_back(oneLine ? OneLine(std::move(cell)) : std::move(cell));
    }
  }
  return rows;
}

// Columns two blanks apart, each as wide as its widest cell; the last one
// unpadded.
std::string AlignedText(const Table& rows) {
  std::vector<std::size_t> widths;
  for (const auto& row : rows) {
    // Every row from Cells() has the same number of cells, so this sizes the vector at the first
    // row and keeps the widths gathered so far at the later ones.
    widths.resize(row.size());
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }
  std::string text;
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      line += row[c];
      // With a widest cell of 8, a cell of 5 gets 8 - 5 + 2 = 5 blanks, and the next column starts
      // at 10.
      if (c + 1 < row.size()) line += std::string(widths[c] - Width(row[c]) + 2, ' ');
    }
    // Cuts the blanks that padding leaves when the last cells are empty. In a line of blanks alone
    // find_last_not_of gives npos, and npos + 1 wraps to 0, so an empty line is written.
    text += line.substr(0, line.find_last_not_of(' ') + 1) + "\n";
  }
  return text;
}

// The separator goes before each cell but a row's first, and end follows the last row too; no rows
// give an empty string.
std::string Separated(const Table& rows, std::string_view separator, std::string_view end,
                      const std::function<std::string(const std::string&)>& cell) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) text += (c ? std::string(separator) : "") + cell(row[c]);
    text += end;
  }
  return text;
}

std::string Json(const std::vector<std::size_t>& fields, const LiveContacts& found) {
  if (found.contacts.empty()) return "[]\n";
  std::string json = "[\n";
  for (std::size_t i = 0; i < found.contacts.size(); ++i) {
    json += i ? ",\n{" : "{";
    // The object's last character is its opening brace just before the first key, so that key gets
    // no comma. No field's value ends in a brace: they are numbers, strings or arrays. Slot and
    // name of slot 3 give {"slot":3,"name":"..."}.
    for (std::size_t f : fields)
      json += (json.back() == '{' ? "" : ",") + JsonString(Fields()[f].name) + ":" +
              Fields()[f].json(found.contacts[i], found.records[i].RecordNo);
    json += "}";
  }
  return json + "\n]\n";
}

}  // namespace

std::optional<ListFormat> ListFormatNamed(std::string_view name) {
  for (const auto& [word, format] : kFormats)
    if (word == name) return format;
  return std::nullopt;
}

std::string ListFieldNames(std::string_view separator) {
  std::string names;
  for (const ListField& field : Fields())
    names += (names.empty() ? "" : std::string(separator)) + std::string(field.name);
  return names;
}

// Keeps the order and the repeats of names: "emails,name" gives positions 10 and 1, and the
// columns come out that way round. Names must match exactly, case included.
std::optional<std::vector<std::size_t>> ListFieldsNamed(std::string_view names) {
  std::vector<std::size_t> chosen;
  for (const std::string& name : interchange::SplitList(names, ",")) {
    auto known = std::find_if(Fields().begin(), Fields().end(), [&](const ListField& f) { return f.name == name; });
    if (known == Fields().end()) return std::nullopt;
    chosen.push_back(static_cast<std::size_t>(known - Fields().begin()));
  }
  if (chosen.empty()) return std::nullopt;
  return chosen;
}

std::vector<std::size_t> DefaultListFields(ListFormat format) {
  // Dereferenced without a test, so these three names must stay in Fields(); renaming one there
  // means changing it here.
  if (format != ListFormat::Json) return *ListFieldsNamed("name,emails,phones");
  std::vector<std::size_t> all(Fields().size());
  for (std::size_t f = 0; f < all.size(); ++f) all[f] = f;
  return all;
}

std::string WriteList(ListFormat format, const std::vector<std::size_t>& fields, const LiveContacts& found) {
  switch (format) {
    case ListFormat::Text: return AlignedText(Cells(fields, found, true));
    case ListFormat::Tsv:
      return Separated(Cells(fields, found, true), "\t", "\n", [](const std::string& c) { return c; });
    case ListFormat::Csv: {
      // The cells keep their line breaks, which CsvCell puts inside quotes. The header is inserted
      // as a first row and quoted by the same rule, so a search that finds nobody still writes it.
      Table rows = Cells(fields, found, false);
      std::vector<std::string> header;
      for (std::size_t f : fields) header.emplace_back(Fields()[f].name);
      rows.insert(rows.begin(), header);
      return Separated(rows, ",", "\r\n", CsvCell);
    }
    case ListFormat::Json: return Json(fields, found);
    case ListFormat::Vcard: return interchange::WriteVcardContacts(found.contacts, interchange::VcardVersion::V3);
  }
  // Reached when format holds none of the enum's values.
  return {};
}

}  // namespace kelto::keltoadr::batch
