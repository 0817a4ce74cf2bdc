#include "keltoadr/batch/import_duplicate.hpp"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kelto::keltoadr::batch {
namespace {

constexpr char kPartEnd = '\x1f';  // never in a normalised part

bool IsLetterOrDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c >= 0x80; }

// text in lower case without blanks or punctuation; the Latin-1 capitals
// of UTF-8 (C3 80 to C3 9E, but the multiplication sign) folded too, and
// the no-break space (C2 A0) left out as a blank.
std::string Normalised(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (c == 0xC2 && next == 0xA0) {
      ++i;
      continue;
    }
    if (c == 0xC3 && next >= 0x80 && next <= 0x9E && next != 0x97) {
      out += static_cast<char>(c);
      out += static_cast<char>(next + 0x20);
      ++i;
      continue;
    }
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (IsLetterOrDigit(c)) out += static_cast<char>(c);
  }
  return out;
}

// The words of text, normalised, in sorted order.
std::vector<std::string> SortedWords(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find_first_of(" \t,", at), text.size());
    if (std::string word = Normalised(text.substr(at, end - at)); !word.empty()) words.push_back(std::move(word));
    at = end + 1;
  }
  std::sort(words.begin(), words.end());
  return words;
}

// An address of nothing but blanks and punctuation adds nothing: a record
// without street or town is a person without an address.
void AddAddress(std::string& key, const model::PostalAddress& address) {
  std::string street;
  for (const std::string& line : address.StreetLines) street += line;
  std::string part = Normalised(street) + kPartEnd;
  for (const std::string& word : SortedWords(address.Locality + " " + address.Region + " " + address.PostalCode))
    part += word + ' ';
  part += kPartEnd + Normalised(address.CountryCode.empty() ? address.Country : address.CountryCode) + kPartEnd;
  if (part != std::string(3, kPartEnd)) key += part;
}

}  // namespace

std::string DuplicateKey(const model::Contact& contact) {
  const model::ContactName& name = contact.Name;
  std::string_view last = name.Family;
  if (name.Given.empty() && last.empty()) last = contact.Organization.empty() ? name.Formatted : contact.Organization;
  std::string key = Normalised(name.Given) + kPartEnd + Normalised(last) + kPartEnd;
  for (const model::PostalAddress& address : contact.Addresses) AddAddress(key, address);
  return key;
}

bool HasName(const model::Contact& c) {
  const model::ContactName& n = c.Name;
  return !(n.Given.empty() && n.Family.empty() && n.Formatted.empty() && c.Organization.empty());
}

}  // namespace kelto::keltoadr::batch
