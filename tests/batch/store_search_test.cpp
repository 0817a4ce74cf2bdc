// The store's search words and what they find: the same as the search
// that folds each contact's fields as it reads them, for every kind of
// text the rule tells apart; and the store asked only while it is exactly
// names.dat's.

#include "keltoadr/batch/store_search.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "batch_run.hpp"
#include "export_store_fixture.hpp"
#include "model/contact_pack.hpp"
#include "model/contact_words.hpp"
#include "model/import_undo.hpp"
#include "model/journal_file.hpp"
#include "model/names_file.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

using model::test::WriteFile;

// A contact's name parts, nickname and organisation, and its e-mail
// addresses.
struct Texts {
  std::vector<std::string> texts;  // prefix, given, additional, family, suffix, formatted, nickname, organisation
  std::vector<std::string> emails;
};

// Filled by position: texts left off the end stay empty, and more texts than the parts have places
// make at() throw.
model::ContactSearchParts PartsOf(const Texts& t) {
  model::ContactSearchParts parts;
  for (std::size_t i = 0; i < t.texts.size(); ++i) parts.Texts.at(i) = t.texts[i];
  for (const std::string& email : t.emails) parts.Emails.push_back(email);
  return parts;
}

// Whether the scan's first test, on the pairs of stored, lets the words on
// to the whole test.
bool PairsAdmit(const ContactWords& words, const std::string& stored) {
  // Every pair bit of the words must be among the stored text's bits. With word bits 0110, stored
  // bits 1110 pass and 0100 do not. Passing proves nothing yet, as the whole test still follows,
  // but a contact turned away here is not looked at again.
  return (model::SearchPairsOf(stored) & words.PairBits()) == words.PairBits();
}

TEST(SearchWords, FindWhatTheFieldsFindFoldedAsTheyAreRead) {
  const std::string longName = std::string(150, 'x') + " Tail";  // past a one-byte length and offset
  // A word is found from its beginning: at the start of a field, or after a blank, hyphen or
  // ampersand, but not after a zero byte, so "a\0b c" gives c and not b. An e-mail address is
  // found from its first character alone. The strings with a zero byte state their length of 5,
  // since a plain literal would end at the a. In Ann McLee the family name Lee must still be
  // found, though the formatted name holds the same letters inside a word.
  const struct {
    const char* what;
    Texts contact;
    const char* word;
    bool found;
  } cases[] = {
      {"an accent folded", {{"", "Jürgen", "", "Müller"}, {}}, "mull", true},
      {"the accent typed", {{"", "Jürgen", "", "Müller"}, {}}, "müll", true},
      {"a letter folded to two", {{"", "", "", "Straße"}, {}}, "strasse", true},
      {"half of the two", {{"", "", "", "Straße"}, {}}, "stras", true},
      {"inside a word", {{"", "", "", "Müller"}, {}}, "ller", false},
      {"after a hyphen", {{"", "Bob", "", "Smith-Jones"}, {}}, "jones", true},
      {"across the hyphen", {{"", "Bob", "", "Smith-Jones"}, {}}, "smith-jo", true},
      {"after an ampersand", {{"", "", "", "", "", "", "", "R&D Lab"}, {}}, "d", true},
      {"the nickname", {{"", "Robert", "", "", "", "", "Bobby"}, {}}, "bobb", true},
      {"a name inside the formatted one", {{"", "Ann", "", "Smith", "", "Ann Smith"}, {}}, "smith", true},
      {"across the formatted one's words", {{"", "Ann", "", "Smith", "", "Ann Smith"}, {}}, "ann smith", true},
      {"a family name inside another's word", {{"", "Ann", "", "Lee", "", "Ann McLee"}, {}}, "lee", true},
      {"the given name said twice", {{"", "Mary", "", "", "", "Mary"}, {}}, "mary", true},
      {"a byte that begins no character", {{"", "", "", "ab\xff cd"}, {}}, "cd", true},
      {"a zero byte inside a name", {{"", "", "", std::string("a\0b c", 5)}, {}}, "b", false},
      {"after the zero byte's word", {{"", "", "", std::string("a\0b c", 5)}, {}}, "c", true},
      {"a word far into a long name", {{"", "", "", longName}, {}}, "tail", true},
      {"an e-mail address, case aside", {{"", "Jo"}, {"Juergen@Home.example"}}, "juergen@h", true},
      {"not the inside of an address", {{"", "Jo"}, {"Juergen@Home.example"}}, "home", false},
      {"nor after its dot", {{"", "Jo"}, {"ann.lee@example.net"}}, "lee", false},
      {"a word longer than every field", {{"", "Ann"}, {"a@b"}}, "annabel", false},
      {"nothing at all", {{}, {}}, "a", false},
  };
  for (const auto& c : cases) {
    const model::ContactSearchParts parts = PartsOf(c.contact);
    const ContactWords words({c.word});
    const std::string stored = model::SearchWordsOf(parts);
    // The same answer is asked of both ways of searching, the stored words and the fields
    // themselves, so a failure shows which of the two has strayed.
    EXPECT_EQ(words.MatchesWords(stored), c.found) << c.what;
    EXPECT_EQ(words.Matches(parts), c.found) << c.what << " (read from the fields)";
    // Checked one way only: the pairs may admit a contact the word does not find, but must not
    // turn away one that it does.
    EXPECT_TRUE(!c.found || PairsAdmit(words, stored)) << c.what << " (the pairs)";
  }
}

// Text whose folding the rule does not spell out: the two readings agree.
TEST(SearchWords, AgreeWithTheFieldsOnEveryWordOfOddText) {
  // Full-width letters, digraphs, a dotted capital I, ligatures, an accent as a separate
  // character, a one-dot leader, and a lone lead byte that ends its text too early.
  const std::vector<std::string> texts = {
      "Ｆｕｌｌ Ｗｉｄｔｈ",   "Ǆemal ǅ", "İstanbul", "ﬁne ﬂow", "e\xCC\x81t\xC3\xA9",
      "dot\xE2\x80\xA4leader", "O’Brien", "Œuvre",    "Ω ohm",   "\xC3"};
  // No result is written down for these, only that both readings give the same one: 10 texts by 21
  // words, 210 comparisons. A new text or word can be added without working out its answer.
  const std::vector<std::string> words = {"full",  "width", "ｗｉ",   "dzemal", "dz",  "istanbul", "i",
                                          "fine",  "fi",    "flow",   "ete",    "et",  "leader",   "dot",
                                          "brien", "o'b",   "oeuvre", "ω",      "ohm", "\xC3",     "t"};
  for (const std::string& text : texts) {
    // The text stands both as the family name and at the start of an e-mail address, as the two
    // kinds of field are searched by different rules.
    const Texts contact{{"", "", "", text}, {text + "@x"}};
    const model::ContactSearchParts parts = PartsOf(contact);
    const std::string stored = model::SearchWordsOf(parts);
    for (const std::string& word : words) {
      const ContactWords search({word});
      EXPECT_EQ(search.MatchesWords(stored), search.Matches(parts)) << "'" << word << "' in '" << text << "'";
      EXPECT_TRUE(!search.Matches(parts) || PairsAdmit(search, stored))
          << "the pairs of '" << word << "' in '" << text << "'";
    }
  }
}

class StoreFound : public InDataDir {
 protected:
  // The stamp is saved after the contacts, so that it belongs to the names.dat now on file.
  // Without a fitting stamp the store would not be asked at all.
  StoreFound() {
    WriteStoredContacts({MaryStJohn()});
    SaveNamesStampInStore();
  }
  // Nothing returned means the store may not be asked; an empty list means it was asked and found
  // no one. The store is opened anew on each call, so the files are judged as they are at that
  // moment.
  static std::optional<std::vector<int>> Finds(const char* word) {
    std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
    const ContactWords words({word});
    if (!batch::StoreAnswers(*store, words)) return std::nullopt;
    return store->SlotsWhoseWords(SearchWordsTest(words));
  }
};

TEST_F(StoreFound, OnlyWhileItIsNamesDatsAlone) {
  ASSERT_TRUE(Finds("mary"));
  EXPECT_EQ(Finds("mary"), std::vector<int>{1});
  EXPECT_EQ(Finds("zz"), std::vector<int>{});
  // A search of blanks has no words to look up, so the store leaves it unanswered instead of
  // giving an empty list.
  EXPECT_EQ(Finds(" "), std::nullopt) << "no words find everyone";
  // Each case disturbs one file. The names.dat of the third still has a Mary in slot 1, so it is
  // the mismatch with the store that stops the answer, not the lack of a match.
  const struct {
    const char* what;
    const char* file;
    std::string bytes;
  } cut[] = {{"a write of names.dat cut off", model::kJournalFile, "journal"},
             {"an import's merges to settle", model::kImportUndoFile, "undo"},
             {"names.dat written behind the store's back", model::kNamesFile,
              model::test::RecordsBytes({model::MakeRecord("MARY", "JONES", "", "", 1)})}};
  for (const auto& c : cut) {
    const std::string before = model::test::ReadFile(c.file);
    WriteFile(c.file, c.bytes);
    EXPECT_EQ(Finds("mary"), std::nullopt) << c.what;
    // An empty reading is taken for a file that was not there, as with the journal and the undo
    // file, and the file is removed; leaving it empty would not be the state before.
    if (before.empty())
      std::filesystem::remove(c.file);
    else
      WriteFile(c.file, before);
    // Stamped again because names.dat may have been rewritten. The store must answer once more, or
    // the next case would pass for the wrong reason.
    SaveNamesStampInStore();
    EXPECT_TRUE(Finds("mary")) << c.what << ", put right";
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
