// keltoadr export --format vdir and keltoadr import DIR run as a user runs
// them, the folder read and changed by hand and by khard in a HOME of the
// test's own.

#include <gtest/gtest.h>

#include <cstdlib>

#include "sync_fixture.hpp"

namespace kelto::keltoadr::batch::test {
namespace {

// Every test works in a root of its own made by MakeRoot. The commands are given ../vdir while the
// test reads root_/vdir, so both name one folder only as long as keltoadr runs in a directory
// directly below root_.
class Vdir : public SyncFixture {
 protected:
  void SetUp() override { MakeRoot(); }
  std::string Origin() const override { return ""; }

  fs::path Dir() const { return root_ / "vdir"; }
  ProgramRun Export() { return Keltoadr("export --format vdir --output ../vdir"); }
  ProgramRun ImportDir() { return Keltoadr("import ../vdir"); }
  // Sorted because a directory iterator gives its entries in no set order, and the tests compare
  // whole lists with ==. Hidden files are listed too, so a temporary file left behind by an export
  // would fail those comparisons.
  std::vector<std::string> Files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Dir())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The card file that holds text.
  fs::path FileWith(const std::string& text) const {
    // The first match in directory order wins, so the text asked for must stand in one card only.
    for (const auto& entry : fs::directory_iterator(Dir()))
      if (Slurp(entry.path()).find(text) != std::string::npos) return entry.path();
    // ADD_FAILURE marks the test failed but does not stop it: the caller goes on with an empty
    // path.
    ADD_FAILURE() << "no card holds " << text;
    return {};
  }
  // Changes the first occurrence only. A failed ASSERT leaves just this helper, so the calling
  // test runs on with the file as it was.
  void Replace(const fs::path& file, const std::string& from, const std::string& to) {
    std::string text = Slurp(file);
    ASSERT_NE(text.find(from), std::string::npos) << text;
    text.replace(text.find(from), from.size(), to);
    // Binary mode keeps the card's CRLF line ends as they were read.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
  }
  // Counts occurrences in the output of list, not rows, and minds the case: a name shown twice in
  // one row would count as 2.
  int Count(const std::string& text) {
    const std::string out = Keltoadr("list").out;
    int n = 0;
    for (std::size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) ++n;
    return n;
  }

  // The configuration is written anew at each call. It names root_/editor whether or not that
  // script exists yet, so a test that edits must write the script first. args goes into the shell
  // line unquoted, so it may hold several words.
  ProgramRun Khard(const std::string& args) {
    const fs::path conf = root_ / "home/.config/khard/khard.conf";
    fs::create_directories(conf.parent_path());
    std::ofstream(conf) << "[addressbooks]\n[[kelto]]\npath = " << Dir().string()
                        << "\n[general]\neditor = " << (root_ / "editor").string() << "\n";
    // HOME and XDG_CONFIG_HOME both point into the root, which keeps the configuration of whoever
    // runs the tests out of it. With /dev/null as input, a question from khard meets end of file
    // instead of blocking the run.
    const std::string line = "HOME='" + (root_ / "home").string() + "' XDG_CONFIG_HOME='" +
                             (root_ / "home/.config").string() + "' khard " + args + " >'" + (root_ / "out").string() +
                             "' 2>'" + (root_ / "err").string() + "' </dev/null";
    const int status = std::system(line.c_str());
    // A shell ended by a signal has no exit status and is told as -1, which no test takes for
    // success.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, Slurp(root_ / "out"), Slurp(root_ / "err")};
  }
};

bool HaveKhard() { return std::system("command -v khard >/dev/null 2>&1") == 0; }

// Three kinds of UID: one that is a plain name, one with a slash that cannot be a file name, and a
// card without one.
TEST_F(Vdir, ExportNamesEachCardByItsUidAndKeepsTheUidsItGives) {
  Import(Card("plain-1", "Ann Plain") + Card("a/b", "Sal Slash") +
         "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Nouid;Ned;;;\r\nFN:Ned Nouid\r\nEND:VCARD\r\n");
  const ProgramRun first = Export();
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_NE(first.err.find("3 written, 0 unchanged, 0 removed"), std::string::npos) << first.err;
  const std::vector<std::string> names = Files();
  ASSERT_EQ(names.size(), 3u);
  EXPECT_TRUE(std::count(names.begin(), names.end(), "plain-1.vcf")) << names[0];
  EXPECT_TRUE(Slurp(FileWith("Sal Slash")).find("UID:a/b") != std::string::npos);
  // The file name cannot hold a/b, so it is a uid- name, while the card inside keeps its UID
  // unchanged.
  EXPECT_TRUE(FileWith("Sal Slash").filename().string().starts_with("uid-"));
  // Ned was given a UID: the store shows it, and his file is named by it.
  const std::string ned = FileWith("Ned Nouid").stem().string();
  // The stem is the file name without .vcf, which equals the UID only because the UID given is
  // itself a plain name.
  EXPECT_NE(Keltoadr("show Nouid").out.find(ned), std::string::npos);

  // A second export finds all three unchanged only if Ned's new UID was stored: a UID made afresh
  // each time would give him another file name.
  const ProgramRun again = Export();
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_NE(again.err.find("0 written, 3 unchanged"), std::string::npos) << again.err;
  EXPECT_EQ(Files(), names);
}

TEST_F(Vdir, ImportOfTheFolderItWroteAddsNobodyAgain) {
  Import(Card("ann-1", "Ann Alpha") + Card("bob-1", "Bob Beta"));
  ASSERT_EQ(Export().status, 0);
  // Run twice, since the first import must not alter what the second one compares the folder with.
  for (int run = 0; run < 2; ++run) {
    const ProgramRun imported = ImportDir();
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.err.find("2 cards read: 0 added, 0 updated, 0 merged"), std::string::npos) << imported.err;
  }
  EXPECT_EQ(Count("Alpha"), 1);
  EXPECT_EQ(Count("Beta"), 1);
}

// The folder's change against the one made here since the export: each
// side's own change kept, a property changed on both taking the folder's
// value (--prefer local: this side's) with the other kept here and
// reported.
TEST_F(Vdir, AChangedCardIsMergedWithTheChangesMadeHere) {
  // Status 1 stands for a property changed on both sides, whichever side is preferred; changes to
  // different properties merge with status 0. shown lists what must survive beside the note: the
  // title added here, or the value that lost.
  const struct {
    const char* what;
    const char* prefer;    // the import's option
    const char* localSed;  // on keltoadr edit's text
    const char* folderTo;  // NOTE:old in the folder's card becomes
    int status;
    const char* note;  // the contact's note after
    std::vector<std::string> shown;
  } cases[] = {
      {"only the folder changed", "", "", "NOTE:new there", 0, "new there", {}},
      {"only the folder changed, local preferred", "--prefer local", "", "NOTE:new there", 0, "new there", {}},
      {"different properties", "", "/^END:VCARD/i TITLE:Boss", "NOTE:new there", 0, "new there", {"Boss"}},
      {"different properties, local preferred",
       "--prefer local",
       "/^END:VCARD/i TITLE:Boss",
       "NOTE:new there",
       0,
       "new there",
       {"Boss"}},
      {"the same property", "", "s/^NOTE:.*/NOTE:new here/", "NOTE:new there", 1, "new there", {"new here"}},
      {"the same property, folder preferred",
       "--prefer folder",
       "s/^NOTE:.*/NOTE:new here/",
       "NOTE:new there",
       1,
       "new there",
       {"new here"}},
      {"the same property, local preferred",
       "--prefer local",
       "s/^NOTE:.*/NOTE:new here/",
       "NOTE:new there",
       1,
       "new here",
       {"new there"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share one fixture object, so SetUp has run only once. Without a new root, the card
    // of the case before would take part in the merge and in the count.
    MakeRoot();
    Import(Card("cat-1", "Cat Gamma", "NOTE:old\r\n"));
    // This export is the state both sides are compared with, so it has to come before either
    // change.
    ASSERT_EQ(Export().status, 0);
    if (*c.localSed) EditLocally("Gamma", c.localSed);
    Replace(Dir() / "cat-1.vcf", "NOTE:old", c.folderTo);
    const ProgramRun imported = Keltoadr(std::string("import ") + c.prefer + " ../vdir");
    EXPECT_EQ(imported.status, c.status) << imported.err;
    // Compares two truths, so the message must be there in the conflict cases and must be absent
    // in the others.
    EXPECT_EQ(c.status == 1, imported.err.find("NOTE changed on both sides") != std::string::npos) << imported.err;
    // The line ends around the note make the whole value match, not merely a part of it.
    EXPECT_NE(Keltoadr("export --format vcard").out.find("\r\nNOTE:" + std::string(c.note) + "\r\n"),
              std::string::npos);
    const std::string shown = Keltoadr("show Gamma").out;
    // In a conflict this finds the losing value: with --prefer local the note is "new here" and
    // "new there" must still be shown.
    for (const std::string& text : c.shown) EXPECT_NE(shown.find(text), std::string::npos) << shown;
    EXPECT_EQ(Count("Gamma"), 1);
  }
}

TEST_F(Vdir, ExportNeverWritesOverACardChangedInTheFolder) {
  Import(Card("dan-1", "Dan Delta", "NOTE:old\r\n"));
  ASSERT_EQ(Export().status, 0);
  Replace(Dir() / "dan-1.vcf", "NOTE:old", "NOTE:changed there");
  // The card is changed on both sides: the change here gives the export something to write, the
  // one in the folder forbids writing it.
  EditLocally("Delta", "s/^NOTE:.*/NOTE:changed here/");
  const ProgramRun refused = Export();
  EXPECT_EQ(refused.status, 1);
  // The refusal is told with status 1, and the file must still hold the folder's text.
  EXPECT_NE(refused.err.find("not replaced (import the folder first)"), std::string::npos) << refused.err;
  EXPECT_NE(Slurp(Dir() / "dan-1.vcf").find("changed there"), std::string::npos);
  // Once imported, the merge goes out.
  EXPECT_EQ(ImportDir().status, 1);
  // Status 0 shows that the import has lifted the refusal. The folder's note won the merge, so the
  // file written now still says "changed there".
  ASSERT_EQ(Export().status, 0);
  EXPECT_NE(Slurp(Dir() / "dan-1.vcf").find("changed there"), std::string::npos);
}

TEST_F(Vdir, ACardRemovedFromTheFolderKeepsItsContact) {
  Import(Card("eve-1", "Eve Epsilon") + Card("fay-1", "Fay Zeta"));
  ASSERT_EQ(Export().status, 0);
  // Removed from the folder: the contact stays, reported once.
  fs::remove(Dir() / "eve-1.vcf");
  const ProgramRun imported = ImportDir();
  EXPECT_EQ(imported.status, 1);
  EXPECT_NE(imported.err.find("Eve Epsilon: removed from the folder since: kept here"), std::string::npos)
      << imported.err;
  EXPECT_EQ(Count("Epsilon"), 1);
  // The same card is still absent, but its removal has been told already, so this run has nothing
  // to report.
  EXPECT_EQ(ImportDir().status, 0);
  // The next export writes the card again.
  ASSERT_EQ(Export().status, 0);
  // The contact outlived its file, so the export restores the file from it.
  EXPECT_TRUE(fs::exists(Dir() / "eve-1.vcf"));
  EXPECT_EQ(Count("Epsilon"), 1);
}

TEST_F(Vdir, AnUnknownCardIsAddedOnceAndABadOneSkipped) {
  Import(Card("gus-1", "Gus Eta"));
  ASSERT_EQ(Export().status, 0);
  // Of the six files added here only new.vcf may come in. twin.vcf repeats its UID, same.vcf has a
  // new UID for a person on file, broken.vcf holds two cards, nameless.vcf has neither N nor FN,
  // and .hidden.vcf starts with a dot.
  std::ofstream(Dir() / "new.vcf") << Card("hal-1", "Hal Theta");
  std::ofstream(Dir() / "twin.vcf") << Card("hal-1", "Hal Twin");
  std::ofstream(Dir() / "same.vcf") << Card("gus-2", "Gus Eta");
  std::ofstream(Dir() / "broken.vcf") << Card("kim-1", "Kim Two") + Card("kim-2", "Kim Cards");
  std::ofstream(Dir() / "nameless.vcf") << "BEGIN:VCARD\r\nVERSION:3.0\r\nUID:n-1\r\nEND:VCARD\r\n";
  std::ofstream(Dir() / ".hidden.vcf") << Card("ivy-1", "Ivy Iota");
  const ProgramRun imported = ImportDir();
  EXPECT_EQ(imported.status, 1) << imported.err;
  EXPECT_NE(imported.err.find("1 added"), std::string::npos) << imported.err;
  // The message also settles which of the two is taken: new.vcf, the earlier by name, so the
  // result does not hang on directory order.
  EXPECT_NE(imported.err.find("twin.vcf: the same UID as new.vcf: skipped"), std::string::npos) << imported.err;
  EXPECT_NE(imported.err.find("Gus Eta: the same person is on file: skipped"), std::string::npos) << imported.err;
  EXPECT_NE(imported.err.find("broken.vcf: not one vCard that can be read: skipped"), std::string::npos)
      << imported.err;
  EXPECT_NE(imported.err.find("nameless.vcf: no name the record can show: skipped"), std::string::npos) << imported.err;
  EXPECT_EQ(Count("Theta"), 1);
  // Finds Gus Eta alone: Theta has a small e, and the search minds the case.
  EXPECT_EQ(Count("Eta"), 1);
  // A file of two cards is skipped whole; its first card is not taken either.
  EXPECT_EQ(Count("Kim"), 0);
  EXPECT_EQ(Count("Iota"), 0);
  // The status is left unchecked here because the skipped files are still in the folder. What
  // counts is that Hal, now on file, is not added again.
  ImportDir();
  EXPECT_EQ(Count("Theta"), 1);
}

TEST_F(Vdir, ImportOfAFolderTakesNoOtherOperandOrOption) {
  fs::create_directories(Dir());
  // The folder and the file both exist, so status 2 below comes from the combination of arguments
  // and not from an operand that is missing.
  std::ofstream(Dir() / "x.vcf") << Card("x-1", "Xi Xi");
  std::ofstream(root_ / "in.vcf") << Card("y-1", "Yo Yo");
  for (const std::string args : {"../vdir ../in.vcf", "--check ../vdir", "--format vcard ../vdir",
                                 "--prefer server ../vdir", "--prefer local ../in.vcf"})
    EXPECT_EQ(Keltoadr("import " + args).status, 2) << args;
  // A vdir export needs --output, as many files cannot go to standard output.
  EXPECT_EQ(Keltoadr("export --format vdir").status, 2);
}

TEST_F(Vdir, KhardReadsTheFolderAndItsChangeComesBackMerged) {
  if (!HaveKhard()) GTEST_SKIP() << "khard is not installed (tools/setup --tests)";
  // The phone number and X-OTHER are there to be checked at the end: both must come through
  // khard's rewriting of the card.
  Import(Card("jo-1", "Jo Kappa", "TEL;TYPE=cell:555 0101\r\nX-OTHER:kept\r\n") + Card("lu-1", "Lu Lambda"));
  ASSERT_EQ(Export().status, 0);
  const ProgramRun listed = Khard("list");
  ASSERT_EQ(listed.status, 0) << listed.err;
  EXPECT_NE(listed.out.find("Jo Kappa"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("555 0101"), std::string::npos) << listed.out;
  EXPECT_NE(listed.out.find("Lu Lambda"), std::string::npos) << listed.out;

  // khard's edit as its user makes one: its editor on its template.
  std::ofstream(root_ / "editor") << "#!/bin/sh\nsed -i 's/^Note *:.*/Note : from khard/' \"$1\"\n";
  // Without the execute permission the script could not be started as the editor.
  fs::permissions(root_ / "editor", fs::perms::owner_all);
  // A title added here and a note added by khard make both sides differ from the export, so the
  // import has to merge rather than take one card over.
  EditLocally("Kappa", "/^END:VCARD/i TITLE:Chief");
  const ProgramRun edited = Khard("edit Kappa");
  ASSERT_EQ(edited.status, 0) << edited.err;
  // Makes sure the script's sed really met a Note line in the template; otherwise the import would
  // have no change to merge.
  ASSERT_NE(Slurp(Dir() / "jo-1.vcf").find("from khard"), std::string::npos);
  const ProgramRun imported = ImportDir();
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Only Jo counts as merged, with status 0 because the two sides changed different properties. Lu
  // is unchanged and appears in none of the three numbers.
  EXPECT_NE(imported.err.find("0 added, 0 updated, 1 merged"), std::string::npos) << imported.err;
  const std::string shown = Keltoadr("show Kappa").out;
  for (const std::string text : {"from khard", "Chief", "555 0101", "X-OTHER:kept"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  EXPECT_EQ(Count("Kappa"), 1);
}

// A contact deleted here takes its file away while the file is as the
// export wrote it; one changed in the folder since stays there, told,
// and comes back here at the next import rather than being lost.
TEST_F(Vdir, ExportRemovesADeletedContactsFileOnlyWhileItIsAsWritten) {
  // One card for each outcome: Gus is deleted with his file untouched, Kit is deleted after his
  // file was changed, and Sam is left alone on both sides.
  Import(Card("gus-1", "Gus Gone") + Card("kit-1", "Kit Kept", "NOTE:old\r\n") + Card("sam-1", "Sam Stays"));
  ASSERT_EQ(Export().status, 0);
  Replace(Dir() / "kit-1.vcf", "NOTE:old", "NOTE:changed there");
  DeleteLocally("Gone");
  DeleteLocally("Kept");
  const ProgramRun ran = Export();
  // Status 1 is for Kit's file, which stays; removing Gus's file is ordinary work and is counted
  // in "1 removed".
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find((Dir() / "kit-1.vcf").string() +
                         ": deleted here and changed in the folder: kept there, taken at the next import"),
            std::string::npos)
      << ran.err;
  EXPECT_NE(ran.err.find("1 removed"), std::string::npos) << ran.err;
  EXPECT_EQ(Files(), (std::vector<std::string>{"kit-1.vcf", "sam-1.vcf"}));
  EXPECT_NE(Slurp(Dir() / "kit-1.vcf").find("NOTE:changed there"), std::string::npos);
  const ProgramRun imported = ImportDir();
  // The import brings Kit back with the note from the folder, not the old one.
  EXPECT_NE(Keltoadr("show Kept").out.find("changed there"), std::string::npos) << imported.err;
  // Gus has no file left for the import to take him from.
  EXPECT_EQ(Count("Gone"), 0);
  // Kit is a contact again, so his file is no longer in dispute: the export succeeds and leaves
  // the same two files.
  EXPECT_EQ(Export().status, 0);
  EXPECT_EQ(Files(), (std::vector<std::string>{"kit-1.vcf", "sam-1.vcf"}));
}

}  // namespace
}  // namespace kelto::keltoadr::batch::test
