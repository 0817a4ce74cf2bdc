// keltoadr edit and add with a fake editor: a command line of the kind a
// user sets in $EDITOR (sed, or a small script), run on the card's file as
// the real editor would be, the terminal's answers given as text.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "batch_run.hpp"
#include "keltoadr/batch/add_command.hpp"
#include "keltoadr/batch/edit_command.hpp"
#include "model/contact_store.hpp"
#include "model/data_directory.hpp"
#include "model/read_only_open.hpp"
#include "model/record_changes.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

constexpr const char* kPeople =
    "First Name,Last Name,Street,City\n"
    "John,Smith,1 Main St,Springfield IL 62701\n"
    "Jane,Smith,2 Oak Ave,Boston MA 02101\n"
    "Hans,Müller,Hauptstr. 5,10115 Berlin\n";

const std::string kKeltoadr = std::string(KELTO_BIN_DIR) + "/keltoadr";

struct Talked {
  int status;
  std::string said;
};

class EditCommand : public InDataDir {
 protected:
  EditCommand() {
    unsetenv("VISUAL");
    model::test::WriteFile("people.csv", kPeople);
    FreshDataDir("data");
  }
  ~EditCommand() override {
    unsetenv("EDITOR");
    unsetenv("KELTO_DATA");
  }

  // A data directory of its own with the three people imported.
  void FreshDataDir(const std::string& name) {
    const std::string data = (std::filesystem::current_path() / name).string();
    std::filesystem::create_directory(data);
    setenv("KELTO_DATA", data.c_str(), 1);
    ASSERT_EQ(Keltoadr({"import", "people.csv"}).status, 0);
  }

  // The editor a script of shell lines run on the card's file ("$1").
  static void EditorScript(const std::string& lines) {
    model::test::WriteFile("editor.sh", "set -e\n" + lines + "\n");
    setenv("EDITOR", ("sh " + (std::filesystem::current_path() / "editor.sh").string()).c_str(), 1);
  }

  // A command run with answers typed on a terminal, or with none.
  static Talked Talk(int (*run)(const launch::Arguments&, Conversation&), launch::Arguments arguments,
                     const std::string& answers, bool terminal) {
    std::istringstream in(answers);
    std::ostringstream out;
    Conversation talk{in, out, terminal};
    return {run(arguments, talk), out.str()};
  }
  static Talked Edit(const std::string& name, const std::string& answers = "", bool terminal = true) {
    return Talk(RunEdit, {{}, {name}}, answers, terminal);
  }
  static Talked Add(const std::string& answers = "") { return Talk(RunAdd, {}, answers, true); }

  static model::AddressRecord RecordOf(int slot) {
    model::DatabaseFiles files;
    model::OpenDatabaseReadOnly(files);
    return files.Names.Read(slot);
  }
  static model::Contact ContactOf(int slot) {
    std::optional<model::ContactStore> store = model::ContactStore::Open(model::StoreOpen::Existing);
    EXPECT_TRUE(store);
    std::optional<model::StoredContact> stored = store ? store->Get(slot) : std::nullopt;
    EXPECT_TRUE(stored);
    return stored ? stored->Person : model::Contact{};
  }
  static std::string Trimmed(const std::string& field) { return field.substr(0, field.find_last_not_of(' ') + 1); }
};

// John Smith is slot 1; every case edits him.
TEST_F(EditCommand, TakesTheEditedCardBackOrLeavesEverythingAsItWas) {
  const std::string sedStreet = "sed -i 's/1 Main St/9 Elm St/' \"$1\"";
  const std::string addPhone = "sed -i 's/^END:VCARD/TEL;TYPE=cell:+1 555 0100\\r\\nEND:VCARD/' \"$1\"";
  const std::string other = "VISUAL=\"sed -i 's/1 Main St/7 Bay Rd/'\" " + kKeltoadr + " edit 'smith, john'\n";
  const std::string otherPhone =
      "VISUAL=\"sed -i 's/^END:VCARD/TEL:+1 555 0199\\r\\nEND:VCARD/'\" " + kKeltoadr + " edit 'smith, john'\n";
  struct Case {
    const char* what;
    std::string editor;  // lines of the editor's script
    std::string answers;
    int status;
    std::string said;    // a part of what the command said
    std::string street;  // John's record's Street afterwards
    std::size_t phones;  // his contact's phones afterwards
  };
  const Case cases[] = {
      {"a field changed", sedStreet, "", 0, "", "9 Elm St", 0},
      {"a property added", addPhone, "", 0, "", "1 Main St", 1},
      {"saved as it was", "true", "", 0, "saved unchanged", "1 Main St", 0},
      {"a broken card left", "echo 'BEGIN:VCARD' > \"$1\"", "l\n", 1, "the card is not taken", "1 Main St", 0},
      {"a card without a name left", "sed -i '/^N:/d; /^FN:/d' \"$1\"", "x\nL\n", 1, "has no name", "1 Main St", 0},
      // The first run breaks the card, the second mends it, as a user would.
      {"a broken card edited again",
       "if [ -e broke ]; then printf 'BEGIN:VCARD\\r\\nVERSION:3.0\\r\\nN:Smith;John;;;\\r\\nFN:John "
       "Smith\\r\\nADR:;;5 New Rd;Springfield;IL;62701;\\r\\nEND:VCARD\\r\\n' > \"$1\"; else touch broke; echo junk > "
       "\"$1\"; fi",
       "e\n", 0, "the card is not taken", "5 New Rd", 0},
      // Ctrl-C reaches the whole foreground group: the editor's to act on.
      {"an interrupt while the editor runs", "kill -INT $PPID\n" + sedStreet, "", 0, "", "9 Elm St", 0},
      {"the editor failed", "exit 3", "", 1, "did not end well", "1 Main St", 0},
      {"the record changed by another user", other + sedStreet, "", 1, "This name was changed by another user",
       "7 Bay Rd", 0},
      {"the contact changed by another user", otherPhone + sedStreet, "", 1, "This name was changed by another user",
       "1 Main St", 1},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FreshDataDir("case" + std::to_string(++n));
    std::remove("broke");
    EditorScript(c.editor);
    const Talked run = Edit("smith, john", c.answers);
    EXPECT_EQ(run.status, c.status) << run.said;
    EXPECT_NE(run.said.find(c.said), std::string::npos) << run.said;
    EXPECT_EQ(Trimmed(RecordOf(1).Street), c.street);
    EXPECT_EQ(ContactOf(1).Phones.size(), c.phones);
    EXPECT_EQ(Trimmed(RecordOf(2).Street), "2 Oak Ave");
  }
}

TEST(EditorCommand, IsSplitAsTheShellSplitsASimpleCommandAndNeverRun) {
  struct Case {
    const char* visual;  // nullptr: unset
    const char* editor;
    std::vector<std::string> words;  // empty: refused
  };
  setenv("KELTO_TEST_WORD", "two words", 1);
  const Case cases[] = {
      {nullptr, nullptr, {"vi"}},
      {"", "nano -w", {"nano", "-w"}},
      {"vim -u NONE", "nano", {"vim", "-u", "NONE"}},
      {"'/opt/my editor/ed' --wait \"a b\" c\\ d", nullptr, {"/opt/my editor/ed", "--wait", "a b", "c d"}},
      {"ed \"$KELTO_TEST_WORD\" $KELTO_TEST_WORD", nullptr, {"ed", "two words", "two", "words"}},
      {"ed $(touch made)", nullptr, {}},
      {"ed `touch made`", nullptr, {}},
      {"ed 'open", nullptr, {}},
      {"ed; touch made", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.visual ? c.visual : "(unset)");
    for (auto [name, value] : {std::pair{"VISUAL", c.visual}, std::pair{"EDITOR", c.editor}})
      value ? setenv(name, value, 1) : unsetenv(name);
    std::string problem;
    const std::optional<std::vector<std::string>> words = EditorCommand(problem);
    EXPECT_EQ(words.value_or(std::vector<std::string>{}), c.words);
    EXPECT_EQ(problem.empty(), !c.words.empty()) << problem;
  }
  EXPECT_FALSE(std::filesystem::exists("made"));
  unsetenv("VISUAL");
  unsetenv("EDITOR");
  unsetenv("KELTO_TEST_WORD");
}

TEST_F(EditCommand, NameFollowsTheSearchAndSeveralMatchesAreChosenFrom) {
  EditorScript("sed -i 's/^TITLE.*//; s/^END:VCARD/TITLE:Chosen\\r\\nEND:VCARD/' \"$1\"");
  struct Case {
    const char* name;
    std::string answers;
    bool terminal;
    int status;
    std::string said;
    int chosen;  // the slot whose contact got the title; 0 for none
  };
  // In index order Jane (slot 2) is listed before John (slot 1).
  const Case cases[] = {
      {"SMITH, JA", "", false, 0, "", 2},
      {"mül", "", false, 0, "", 3},  // typed UTF-8 as a typed key: code page 437's u with diaeresis
      {"smith", "2\n", true, 0, "  2  Smith, John, 1 Main St, Springfield IL 62701", 1},
      {"smith", "9\nx\n1\n", true, 0, "  1  Smith, Jane, 2 Oak Ave", 2},
      {"smith", "\n", true, 1, "2 names begin with smith", 0},
      {"smith", "", false, 2, "no terminal to choose on", 0},
      {"smithe", "", true, 1, "no name begins with smithe", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.answers);
    FreshDataDir("case" + std::to_string(++n));
    const Talked run = Edit(c.name, c.answers, c.terminal);
    EXPECT_EQ(run.status, c.status) << run.said;
    EXPECT_NE(run.said.find(c.said), std::string::npos) << run.said;
    for (int slot = 1; slot <= 3; ++slot) {
      const bool titled = model::ContactStore::Open(model::StoreOpen::Existing) && ContactOf(slot).Title == "Chosen";
      EXPECT_EQ(titled, slot == c.chosen) << slot;
    }
  }
}

TEST_F(EditCommand, AddStoresTheTypedPersonAsTheScreensAddDoes) {
  const std::string card =
      "printf 'BEGIN:VCARD\\r\\nVERSION:3.0\\r\\nN:Lee;Ann;;;\\r\\nFN:Ann Lee\\r\\nADR;TYPE=home:;Apt "
      "4;1 Bay Rd;Hull;;HU1 1AA;United Kingdom\\r\\nTEL;TYPE=cell:+44 20 7946 0000\\r\\nEND:VCARD\\r\\n' > "
      "\"$1\"";
  EditorScript(card);
  ASSERT_EQ(Add().status, 0);
  ASSERT_EQ(model::NamesFile::Open().RecordCount(), 4);
  EXPECT_EQ(Trimmed(RecordOf(4).LastName), "Lee");
  const model::Contact ann = ContactOf(4);
  ASSERT_EQ(ann.Addresses.size(), 1u);
  EXPECT_EQ(ann.Addresses[0].StreetLines, (std::vector<std::string>{"Apt 4", "1 Bay Rd"}));
  EXPECT_EQ(ann.Phones.size(), 1u);

  // The same name again: refused, as the screens' add refuses it.
  const Talked again = Add();
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.said.find("That name is already on file"), std::string::npos) << again.said;
  EXPECT_EQ(model::NamesFile::Open().RecordCount(), 4);

  // A deleted record's slot is taken before the file grows.
  model::DatabaseFiles files;
  model::OpenShared(files);
  ASSERT_EQ(model::DeleteShared(files, RecordOf(2)), model::ChangeResult::Done);
  EditorScript(card + "\nsed -i 's/Lee;Ann/Lee;Bo/; s/Ann Lee/Bo Lee/' \"$1\"");
  ASSERT_EQ(Add().status, 0);
  EXPECT_EQ(model::NamesFile::Open().RecordCount(), 4);
  EXPECT_EQ(Trimmed(RecordOf(2).FirstName), "Bo");
  EXPECT_EQ(ContactOf(2).Name.Given, "Bo");

  // The empty card saved as it came, or with no name: nothing added.
  for (const std::string& editor : {std::string("true"), std::string("sed -i 's/^FN:.*/NOTE:x/' \"$1\"")}) {
    SCOPED_TRACE(editor);
    EditorScript(editor);
    const Talked empty = Add("l\n");
    EXPECT_EQ(empty.status, 1) << empty.said;
    EXPECT_EQ(model::NamesFile::Open().RecordCount(), 4);
  }
}

// A keltoadr running beside the commands sees their edit and add at its
// next look, from the change log: neither rewrites names.ndx.
TEST_F(EditCommand, AKeltoadrRunningSeesTheEditAndTheAddAtItsNextLook) {
  model::DatabaseFiles running;
  model::OpenShared(running);
  const std::string ndx = model::test::ReadFile(model::DataFilePath(model::kIndexFile));
  EditorScript("sed -i 's/^N:Smith;John/N:Smyth;John/; s/^FN:John Smith/FN:John Smyth/' \"$1\"");
  ASSERT_EQ(Edit("smith, john").status, 0);
  EditorScript("sed -i 's/^N:.*/N:Lee;Ann;;;/; s/^FN:.*/FN:Ann Lee/' \"$1\"");
  ASSERT_EQ(Add().status, 0);
  EXPECT_EQ(model::test::ReadFile(model::DataFilePath(model::kIndexFile)), ndx);
  ASSERT_TRUE(model::LookAtDatabase(running));
  std::vector<std::string> keys;
  for (const model::IndexEntry& entry : running.Index) keys.emplace_back(model::KeyText(entry));
  EXPECT_EQ(keys,
            (std::vector<std::string>{"LEE, ANN", "M\x81LLER, HANS", "SMITH, JANE", "SMYTH, JOHN"}));  // code page 437
}

TEST_F(EditCommand, AddMakesTheDatabaseAndTheStoreAtTheFirstUse) {
  const std::string data = (std::filesystem::current_path() / "empty").string();
  std::filesystem::create_directory(data);
  setenv("KELTO_DATA", data.c_str(), 1);
  EditorScript("sed -i 's/^N:.*/N:Acme Ltd;;;;/' \"$1\"");
  const Talked run = Add();
  ASSERT_EQ(run.status, 0) << run.said;
  EXPECT_TRUE(std::filesystem::exists(data + "/contacts.db"));
  EXPECT_EQ(Trimmed(RecordOf(1).LastName), "Acme Ltd");
  EXPECT_EQ(Keltoadr({"export"}).out, "First Name,Last Name,Street,City\r\n,Acme Ltd,,\r\n");
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
