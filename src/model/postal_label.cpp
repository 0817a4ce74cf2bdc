#include "model/postal_label.hpp"

#include <algorithm>
#include <array>
#include <utility>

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

// Han, kana and Hangul: the scripts whose names are written family first,
// without a space.
bool IsEastAsianLetter(char32_t c) {
  constexpr std::pair<char32_t, char32_t> kRanges[] = {
      {0x1100, 0x11FF}, {0x3040, 0x30FF}, {0x3130, 0x318F}, {0x3400, 0x4DBF},   {0x4E00, 0x9FFF},
      {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}, {0xFF66, 0xFF9F}, {0x20000, 0x3FFFF},
  };
  for (const auto& [first, last] : kRanges)
    if (c >= first && c <= last) return true;
  return false;
}

bool IsEastAsian(std::string_view part) {
  for (std::size_t i = 0; i < part.size();)
    if (!IsEastAsianLetter(text::NextCodePoint(part, i))) return false;
  return true;
}

using NameParts = std::array<const std::string*, 5>;

// The parts that are there, trimmed, in the order given.
std::vector<std::string> PresentParts(const NameParts& order) {
  std::vector<std::string> parts;
  for (const std::string* part : order)
    if (std::string trimmed = Trimmed(*part); !trimmed.empty()) parts.push_back(std::move(trimmed));
  return parts;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string joined;
  for (const std::string& part : parts) {
    if (!joined.empty()) joined += between;
    joined += part;
  }
  return joined;
}

// The parts of a person's name that are there, one space between each; a
// name written wholly in an East Asian script as its post reads it.
std::string PersonName(const ContactName& n) {
  std::vector<std::string> parts = PresentParts({&n.Prefix, &n.Given, &n.Additional, &n.Family, &n.Suffix});
  if (parts.empty()) return Trimmed(n.Formatted);
  if (std::ranges::all_of(parts, IsEastAsian))
    return Joined(PresentParts({&n.Prefix, &n.Family, &n.Given, &n.Additional, &n.Suffix}), "");
  return Joined(parts, " ");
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
