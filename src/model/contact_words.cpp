#include "model/contact_words.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>
#include <vector>

#include "text/unicode_data.hpp"

namespace kelto::model {
namespace {

constexpr std::string_view kWordBreaks = " \t-.,;/()'\"&";

// A text's kind, in the low bit of its doubled length: found by a word
// at its start alone (an e-mail address, a name of one word), or at each
// of the word starts listed after it.
constexpr std::size_t kAtStartOnly = 1;

void PutSize(std::string& out, std::size_t n) {
  for (; n >= 0x80; n >>= 7) out += static_cast<char>((n & 0x7F) | 0x80);
  out += static_cast<char>(n);
}

// The next size of in, or nothing when in is cut off (a damaged row finds
// nothing rather than reading past its end).
bool TakeSize(std::string_view& in, std::size_t& n) {
  n = 0;
  for (int shift = 0; !in.empty() && shift <= 56; shift += 7) {
    const auto byte = static_cast<unsigned char>(in.front());
    in.remove_prefix(1);
    n |= static_cast<std::size_t>(byte & 0x7F) << shift;
    if ((byte & 0x80) == 0) return true;
  }
  return false;
}

// text folded a character at a time, and, when starts is given, where in
// the folded bytes each of text's words begins. The words are told in text
// itself, before folding, since a character may fold to one that ends a
// word.
std::string Folded(std::string_view text, std::vector<std::size_t>* starts) {
  std::string folded;
  folded.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    if (starts && !IsSearchWordBreak(text[at]) && (at == 0 || IsSearchWordBreak(text[at - 1])))
      starts->push_back(folded.size());
    if (static_cast<unsigned char>(text[at]) < 0x80) {
      folded += FoldedAscii(text[at++]);
      continue;
    }
    std::size_t length = 0;
    folded += FoldedCharacter(text.substr(at), length);
    at += length;
  }
  return folded;
}

void PutText(std::string& out, std::string_view text) {
  std::vector<std::size_t> starts;
  const std::string folded = Folded(text, &starts);
  const bool atStartOnly = starts.size() == 1 && starts.front() == 0;
  PutSize(out, folded.size() * 2 + (atStartOnly ? kAtStartOnly : 0));
  out += folded;
  if (atStartOnly) return;
  PutSize(out, starts.size());
  for (std::size_t start : starts) PutSize(out, start);
}

// Whether part lies in whole where a word may begin (at its start or after
// a break): then every word of part begins a word of whole, where it runs
// on at least as far, so part finds nothing whole does not ("Ann" and
// "Smith" in "Ann Smith").
bool LiesIn(std::string_view part, std::string_view whole) {
  for (std::size_t at = whole.find(part); at != std::string_view::npos; at = whole.find(part, at + 1))
    if (at == 0 || IsSearchWordBreak(whole[at - 1])) return true;
  return false;
}

// Whether texts[i] lies in another of texts (the first of two equal ones
// is kept).
bool FoundInAnother(std::span<const std::string_view> texts, std::size_t i) {
  for (std::size_t j = 0; j < texts.size(); ++j) {
    if (j == i || texts[j].size() < texts[i].size()) continue;
    if ((texts[j] != texts[i] || j < i) && LiesIn(texts[i], texts[j])) return true;
  }
  return false;
}

bool Begins(std::string_view text, std::size_t at, std::string_view word) {
  return at <= text.size() && text.size() - at >= word.size() && text.compare(at, word.size(), word) == 0;
}

// Calls at(text, start) for each place of words where a search word may
// begin (each text's word starts, each e-mail address's start) until it
// returns true; false when none did or words is cut off (a damaged row
// finds nothing rather than reading past its end).
template <class At>
bool AnyStart(std::string_view words, At&& at) {
  std::size_t size = 0;
  while (TakeSize(words, size)) {
    if (size / 2 > words.size()) return false;
    const std::string_view text = words.substr(0, size / 2);
    words.remove_prefix(text.size());
    if ((size & kAtStartOnly) != 0) {
      if (at(text, 0)) return true;
      continue;
    }
    std::size_t starts = 0;
    if (!TakeSize(words, starts)) return false;
    for (std::size_t start = 0; starts > 0; --starts) {
      if (!TakeSize(words, start)) return false;
      if (at(text, start)) return true;
    }
  }
  return false;
}
}  // namespace

bool IsSearchWordBreak(char ch) {
  static const auto breaks = [] {
    std::array<bool, 256> table{};
    for (char b : kWordBreaks) table[static_cast<unsigned char>(b)] = true;
    return table;
  }();
  return breaks[static_cast<unsigned char>(ch)];
}

std::string_view FoldedCharacter(std::string_view text, std::size_t& length) {
  char32_t cp = 0;
  length = text::DecodeUtf8Sequence(text, cp);
  if (length == 0) {
    length = 1;
    return text.substr(0, 1);
  }
  // Kept once it is known: names repeat their few accented letters.
  static std::unordered_map<char32_t, std::string> folded;
  auto known = folded.find(cp);
  if (known == folded.end()) known = folded.emplace(cp, text::FoldedUtf8(text.substr(0, length))).first;
  return known->second;
}

std::string SearchFolded(std::string_view text) { return Folded(text, nullptr); }

std::string SearchWordsOf(const ContactSearchParts& parts) {
  std::string words;
  const std::span<const std::string_view> texts = parts.Texts;
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty() && !FoundInAnother(texts, i)) PutText(words, texts[i]);
  for (std::string_view email : parts.Emails) {
    const std::string folded = SearchFolded(email);
    PutSize(words, folded.size() * 2 + kAtStartOnly);
    words += folded;
  }
  return words;
}

bool SearchWordsBegin(std::string_view words, std::string_view word) {
  // Most contacts hold the word's first byte nowhere: one pass tells.
  if (!word.empty() && words.find(word.front()) == std::string_view::npos) return false;
  return AnyStart(words, [&](std::string_view text, std::size_t start) { return Begins(text, start, word); });
}

std::uint64_t SearchPairBit(std::string_view word) {
  if (word.size() < 2) return 0;
  const auto pair =
      static_cast<std::uint32_t>(static_cast<unsigned char>(word[0]) << 8 | static_cast<unsigned char>(word[1]));
  return std::uint64_t{1} << ((pair * 0x9E3779B1U) >> 26);
}

std::uint64_t SearchPairsOf(std::string_view words) {
  std::uint64_t pairs = 0;
  AnyStart(words, [&](std::string_view text, std::size_t start) {
    if (start < text.size()) pairs |= SearchPairBit(text.substr(start, 2));
    return false;
  });
  return pairs;
}

}  // namespace kelto::model
