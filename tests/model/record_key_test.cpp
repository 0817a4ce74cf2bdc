#include "model/record_key.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace kelto::model {
namespace {

// What the load check asks of each record, written plainly: the answer the
// fast check must give.
bool Reference(const KeyField& key, const RecordBytes& record) {
  auto [last, first] = NamesOf(record);
  const bool deleted = last[0] == DeletedMark;
  return IsDeletedKey(key) == deleted &&
         (KeyIs(key, KeyForm::Trimmed, last, first) || KeyIs(key, KeyForm::Squeezed, last, first) ||
          (deleted && KeyIs(key, KeyForm::Deleted, last, first)));
}

RecordBytes Record(std::string_view first, std::string_view last) {
  return EncodeRecord(MakeRecord(first, last, "1 Main St", "Salem OR 97301", 1));
}

// Every key the program could have filed the record under, and each of
// them with one byte changed, wherever it stands: a key that is nearly
// right must fail exactly where the plain check fails.
std::vector<KeyField> CandidateKeys(const RecordBytes& record) {
  auto [last, first] = NamesOf(record);
  std::vector<KeyField> keys;
  for (const std::string& key : {TrimmedKey(last, first), SqueezedKey(last, first), DeletedKey(last, first)}) {
    keys.emplace_back(key);
    for (std::size_t at = 0; at < kKeyWidth; ++at) {
      std::string changed = PadKey(key);
      for (char other : {' ', 'A', 'a', ','}) {
        if (changed[at] == other) continue;
        changed[at] = other;
        keys.emplace_back(changed);
      }
    }
  }
  return keys;
}

void ExpectAsReference(const RecordBytes& record) {
  for (const KeyField& key : CandidateKeys(record))
    ASSERT_EQ(KeyFitsRecord(key, record), Reference(key, record))
        << "[" << NamesOf(record).first << "] [" << NamesOf(record).last << "] key [" << key.View() << "]";
}

TEST(KeyFitsRecord, AnswersAsTheCheckOfEveryKeyForm) {
  const std::string D(1, DeletedMark);
  const std::vector<std::pair<std::string, std::string>> names = {
      {"John", "Smith"},
      {"", ""},
      {"Ann Marie", "Mc Donald"},
      {"  Al", "  Brown"},
      {"Jo  ", "Lee "},
      {" Mary Jo ", " De La Cruz "},
      {"abcdefghij", "klmnopqrstuvwxy"},  // both fields full
      {"Zoe", "{[`@]}~"},                 // the bytes next to the letters
      {"\x81mile", "M\x81ller"},          // code page 437 letters are not upper-cased,
      {"\xE1lvaro", "\xFAnez"},           // not even those a to z would be without their top bit
      {"Al", D + "rown"},
      {"Al", D},
      {" ", D + " a b"},
      {"Di", D + "u"},
      {"x", "A, B"},
      {"A,", "B"},
  };
  for (const auto& [first, last] : names) ExpectAsReference(Record(first, last));
}

TEST(KeyFitsRecord, AnswersAsTheCheckForRandomNames) {
  const std::string alphabet = std::string(" aBz{`\x81\xE1,") + DeletedMark;
  std::mt19937 rng(7);
  auto name = [&](std::size_t width) {
    std::string text;
    for (std::size_t i = 0; i < width; ++i) text += alphabet[rng() % alphabet.size()];
    return text;
  };
  for (int i = 0; i < 2000; ++i) ExpectAsReference(Record(name(kFirstNameWidth), name(kLastNameWidth)));
}

}  // namespace
}  // namespace kelto::model
