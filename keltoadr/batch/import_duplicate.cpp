#include "keltoadr/batch/import_duplicate.hpp"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <string_view>
#include <vector>

namespace kelto::keltoadr::batch {
namespace {

constexpr char kPartEnd = '\x1f';  // never in a normalised part

bool IsLetterOrDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c >= 0x80; }

// text appended to out in lower case without blanks or punctuation; the
// Latin-1 capitals of UTF-8 (C3 80 to C3 9E, but the multiplication sign)
// folded too, and the no-break space (C2 A0) left out as a blank. It
// appends rather than returns: a key is made for every person an import
// reads, and a string for each part was most of its cost.
void AppendNormalised(std::string& out, std::string_view text) {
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
}

// Where the word of text from at ends: at a blank, a tab, a comma or the
// end (a loop, since find_first_of calls memchr for every byte).
std::size_t WordEnd(std::string_view text, std::size_t at) {
  auto end = std::find_if(text.begin() + static_cast<std::ptrdiff_t>(at), text.end(),
                          [](char c) { return c == ' ' || c == '\t' || c == ','; });
  return static_cast<std::size_t>(end - text.begin());
}

// Room for the words of an address on the way to its key, kept from one
// key to the next: a key is made for every person an import reads.
struct Scratch {
  std::string words;
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // of each word in words
};

// The words of the parts, normalised, appended to key in sorted order, each
// followed by a blank.
void AppendSortedWords(std::string& key, std::initializer_list<std::string_view> parts, Scratch& scratch) {
  std::string& words = scratch.words;
  auto& spans = scratch.spans;
  words.clear();
  spans.clear();
  for (std::string_view text : parts) {
    for (std::size_t at = 0; at < text.size();) {
      const std::size_t end = WordEnd(text, at);
      const std::size_t from = words.size();
      AppendNormalised(words, text.substr(at, end - at));
      if (words.size() > from) spans.emplace_back(from, words.size() - from);
      at = end + 1;
    }
  }
  auto word = [&](const std::pair<std::size_t, std::size_t>& span) {
    return std::string_view(words).substr(span.first, span.second);
  };
  std::sort(spans.begin(), spans.end(), [&](const auto& a, const auto& b) { return word(a) < word(b); });
  for (const auto& span : spans) (key += word(span)) += ' ';
}

// An address of nothing but blanks and punctuation adds nothing: a record
// without street or town is a person without an address.
void AddAddress(std::string& key, const model::PostalAddress& address, Scratch& scratch) {
  const std::size_t from = key.size();
  std::string& words = scratch.words;
  words.clear();
  for (const std::string& line : address.StreetLines) words += line;
  AppendNormalised(key, words);
  key += kPartEnd;
  AppendSortedWords(key, {address.Locality, address.Region, address.PostalCode}, scratch);
  key += kPartEnd;
  AppendNormalised(key, address.CountryCode.empty() ? address.Country : address.CountryCode);
  key += kPartEnd;
  if (key.size() == from + 3) key.resize(from);
}

}  // namespace

std::string DuplicateKey(const model::Contact& contact) {
  const model::ContactName& name = contact.Name;
  std::string_view last = name.Family;
  if (name.Given.empty() && last.empty()) last = contact.Organization.empty() ? name.Formatted : contact.Organization;
  // A key is never longer than its texts and three ends per address.
  std::size_t room = name.Given.size() + last.size() + 2;
  for (const model::PostalAddress& a : contact.Addresses) {
    for (const std::string& line : a.StreetLines) room += line.size();
    room += a.Locality.size() + a.Region.size() + a.PostalCode.size() + 3 + 3;
    room += std::max(a.CountryCode.size(), a.Country.size());
  }
  std::string key;
  key.reserve(room);
  AppendNormalised(key, name.Given);
  key += kPartEnd;
  AppendNormalised(key, last);
  key += kPartEnd;
  thread_local Scratch scratch;
  for (const model::PostalAddress& address : contact.Addresses) AddAddress(key, address, scratch);
  return key;
}

bool HasName(const model::Contact& c) {
  const model::ContactName& n = c.Name;
  return !(n.Given.empty() && n.Family.empty() && n.Formatted.empty() && c.Organization.empty());
}

}  // namespace kelto::keltoadr::batch
