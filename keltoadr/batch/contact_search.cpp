#include "keltoadr/batch/contact_search.hpp"

#include <algorithm>

#include "text/unicode_data.hpp"

namespace kelto::keltoadr::batch {
namespace {

// What ends a word inside a name or an organisation: "St John",
// "Smith-Jones", "J.R.", "Acme, Inc.".
constexpr std::string_view kWordBreaks = " \t-.,;/()'\"&";

// The name parts and the other fields whose words a search word may begin.
constexpr std::string model::Contact::*kWordFields[] = {&model::Contact::Nickname, &model::Contact::Organization};
constexpr std::string model::ContactName::*kNameParts[] = {
    &model::ContactName::Prefix, &model::ContactName::Given,  &model::ContactName::Additional,
    &model::ContactName::Family, &model::ContactName::Suffix, &model::ContactName::Formatted};

// The places a word may begin at: every word of the fields, and each whole
// e-mail address.
class Starts {
 public:
  explicit Starts(const model::Contact& c) {
    folded_.reserve(std::size(kNameParts) + std::size(kWordFields));  // the words point into them
    for (auto part : kNameParts) AddWords(c.Name.*part);
    for (auto field : kWordFields) AddWords(c.*field);
    for (const model::TypedValue& email : c.Emails) whole_.push_back(SearchFolded(email.Value));
  }

  bool Begun(std::string_view word) const {
    auto begins = [&](std::string_view text) { return text.starts_with(word); };
    return std::any_of(whole_.begin(), whole_.end(), begins) || std::any_of(words_.begin(), words_.end(), begins);
  }

 private:
  void AddWords(std::string_view field) {
    if (field.empty()) return;
    const std::string& folded = folded_.emplace_back(SearchFolded(field));
    for (std::size_t at = 0; at < folded.size();) {
      const std::size_t end = std::min(folded.find_first_of(kWordBreaks, at), folded.size());
      if (end > at) words_.push_back(std::string_view(folded).substr(at));
      at = end + 1;
    }
  }

  // Each word runs on to the field's end, so that "smith-jo" begins
  // "Smith-Jones" as "jo" does.
  std::vector<std::string_view> words_;
  std::vector<std::string> whole_;
  std::vector<std::string> folded_;
};

}  // namespace

std::string SearchFolded(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) >= 0x80; }))
    return text::FoldedUtf8(text);
  std::string folded(text);
  for (char& ch : folded)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return folded;
}

ContactWords::ContactWords(const std::vector<std::string>& operands) {
  for (const std::string& operand : operands) {
    const std::string folded = SearchFolded(operand);
    for (std::size_t at = 0; at < folded.size();) {
      const std::size_t end = std::min(folded.find_first_of(" \t", at), folded.size());
      if (end > at) words_.push_back(folded.substr(at, end - at));
      at = end + 1;
    }
  }
}

bool ContactWords::Matches(const model::Contact& contact) const {
  if (words_.empty()) return true;
  const Starts starts(contact);
  return std::all_of(words_.begin(), words_.end(), [&](const std::string& word) { return starts.Begun(word); });
}

}  // namespace kelto::keltoadr::batch
