#include "model/postal_label.hpp"

#include "model/locality_line.hpp"
#include "model/postal_format.hpp"
#include "text/ascii.hpp"
#include "text/unicode_data.hpp"
#include "text/utf8.hpp"

namespace kelto::model {
namespace {

std::string Trimmed(std::string_view s) { return std::string(text::Trim(s, text::kBlanksAndBreaks)); }

void AddLine(std::vector<std::string>& lines, std::string_view line) {
  if (std::string trimmed = Trimmed(line); !trimmed.empty()) lines.push_back(std::move(trimmed));
}

// The parts of a person's name that are there, one space between each.
std::string PersonName(const ContactName& name) {
  std::string joined;
  for (const std::string* part : {&name.Prefix, &name.Given, &name.Additional, &name.Family, &name.Suffix}) {
    std::string trimmed = Trimmed(*part);
    if (trimmed.empty()) continue;
    if (!joined.empty()) joined += ' ';
    joined += trimmed;
  }
  return joined.empty() ? Trimmed(name.Formatted) : joined;
}

// A street value may hold several lines in one (a CSV cell with line
// breaks); each is a line of the label.
void AddStreetLines(std::vector<std::string>& lines, const PostalAddress& address) {
  for (const std::string& street : address.StreetLines) {
    std::size_t start = 0;
    while (start <= street.size()) {
      std::size_t end = street.find_first_of("\r\n", start);
      if (end == std::string::npos) end = street.size();
      AddLine(lines, std::string_view(street).substr(start, end - start));
      start = end + 1;
    }
  }
}

std::string Capitals(std::string_view utf8) {
  std::string upper;
  for (std::size_t i = 0; i < utf8.size();)
    text::AppendUtf8(upper, text::UpperCaseLetter(text::NextCodePoint(utf8, i)));
  return upper;
}

// The country line: a known country by its English name unless it is the
// home country; one the table does not know as written, since it cannot
// be told from home.
std::string CountryLine(const PostalAddress& address, const CountryPostalFormat* country, std::string_view home) {
  if (!country) return Capitals(Trimmed(address.Country.empty() ? address.CountryCode : address.Country));
  if (country->Code == home) return {};
  return std::string(country->EnglishName);
}

void AddAddress(PostalLabel& label, const PostalAddress& address, std::string_view home) {
  AddStreetLines(label.Lines, address);
  const CountryPostalFormat* country = FindCountryOf(address);
  std::string_view form = country ? country->LocalityLine : kUnknownCountryLocalityLine;
  LocalityParts parts{Trimmed(address.Locality), Trimmed(address.Region), Trimmed(address.PostalCode)};
  AddLine(label.Lines, FormatLocalityLine(form, parts));
  AddLine(label.Lines, CountryLine(address, country, home));
  label.PostalCode = parts.PostalCode;
  if (country) label.Country = country->Code;
}

}  // namespace

PostalLabel PostalLabelOf(const Contact& contact, std::string_view homeCountry) {
  PostalLabel label;
  const std::string person = PersonName(contact.Name);
  const std::string organization = Trimmed(contact.Organization);
  label.Name = person.empty() ? organization : person;
  AddLine(label.Lines, label.Name);
  if (!person.empty() && organization != person) AddLine(label.Lines, organization);
  if (!contact.Addresses.empty()) AddAddress(label, contact.Addresses.front(), text::AsciiUpper(homeCountry));
  return label;
}

}  // namespace kelto::model
