// Names typed as people write them, in a UTF-8 terminal: letters code page
// 437 has are stored as its bytes, others as their nearest letters, and
// what has neither types nothing; the search finds them in either case and
// the printout to PDF reads back with the same letters.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "database_session.hpp"
#include "tmux_terminal.hpp"

namespace kelto::e2e::db {
namespace {

TEST(TypedLettersEndToEnd, AddedStoredFoundInEitherCaseAndPrinted) {
  bool pdf =
      std::filesystem::exists(ProgramPath("kelto-render")) && std::system("command -v pdftotext >/dev/null 2>&1") == 0;
  TempDir dir;
  TmuxTerminal t(Keltoadr(), {pdf ? "KELTO_PRINTER=labels.pdf" : "KELTO_PRINTER=labels.prn"}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(AddRecord(t, {"Zoë", "Müller", "Straße 1", "Köln"}));
  ASSERT_TRUE(AddRecord(t, {"José", "Muñoz", "Calle 2", "Málaga"}));
  ASSERT_TRUE(AddRecord(t, {"Łukasz", "Żółć", "Ulica 3 李", "Łódź 😀€"}));

  EXPECT_EQ(ReadBytes(dir / "names.dat"), Record("Zo\x89", "M\x81ller",
                                                 "Stra\xE1"
                                                 "e 1",
                                                 "K\x94ln", 1) +
                                              Record("Jos\x82", "Mu\xA4oz", "Calle 2", "M\xA0laga", 2) +
                                              Record("Lukasz", "Z\xA2lc", "Ulica 3 Li",
                                                     "L\xA2"
                                                     "dz EUR",
                                                     3));

  for (const char* name : {"mü", "MÜ"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(StartSearch(t, '2', name));
    EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"MüLLER, ZOë"});
    t.Press("Escape");
    ASSERT_TRUE(AtDatabaseMenu(t));
  }

  for (const char* name : {"mü", "MUÑ", "ż"}) {
    ASSERT_TRUE(StartSearch(t, '5', name)) << name;
    t.Press("Enter");
    ASSERT_TRUE(AtDatabaseMenu(t));
  }
  if (!pdf) GTEST_SKIP() << "no PDF printing (cairo) or no pdftotext to read it back";
  std::string text;
  for (int i = 0; i < 100 && text.find("Lódz") == std::string::npos; ++i) {  // the last printout is written
    if (i > 0) std::this_thread::sleep_for(100ms);
    text = CommandOutput("pdftotext " + ShellQuote(dir / "labels.pdf") + " - 2>/dev/null");
  }
  for (const char* word : {"Zoë", "Müller", "Straße", "Köln", "José", "Muñoz", "Málaga", "Lukasz", "Zólc", "Lódz EUR"})
    EXPECT_NE(text.find(word), std::string::npos) << word << " in\n" << text;
}

// Names imported in scripts code page 437 cannot show are stored in Latin
// letters, and the same rule makes the keys typed in those scripts find
// them: "Παπ" is Pap, not the Pαπ of the letters code page 437 has.
TEST(TypedLettersEndToEnd, TypedGreekFindsTheImportedName) {
  TempDir dir;
  WriteBytes(dir / "people.vcf",
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Παπαδόπουλος;Γιώργος;;;\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Πάλλης;Σωκράτης;;;\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Pαπα;Ann;;;\r\nEND:VCARD\r\n"
             "BEGIN:VCARD\r\nVERSION:3.0\r\nN:李;明;;;\r\nEND:VCARD\r\n");
  CommandOutput(ShellQuote(ProgramPath("keltoadr")) + " --data=" + ShellQuote(dir.Path()) + " import " +
                ShellQuote(dir / "people.vcf") + " >/dev/null 2>&1");
  TmuxTerminal t(Keltoadr(), {}, 80, 25, dir.Path());
  ASSERT_TRUE(AtDatabaseMenu(t));
  ASSERT_TRUE(StartSearch(t, '2', "Παπ"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"PAPADOPOULOS, GIORGOS"});
  t.Press("Escape");
  ASSERT_TRUE(AtDatabaseMenu(t));
  if (!std::filesystem::exists(ProgramPath("kelto-latin.so"))) GTEST_SKIP() << "built without libicu: Han is dropped";
  ASSERT_TRUE(StartSearch(t, '2', "li"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"LI, MING"});
  t.Press("Escape");
  ASSERT_TRUE(AtDatabaseMenu(t));
  // Typed in Han, the key is the same Latin the import stored.
  ASSERT_TRUE(StartSearch(t, '2', "李"));
  EXPECT_EQ(ListedKeys(t), std::vector<std::string>{"LI, MING"});
}

}  // namespace
}  // namespace kelto::e2e::db
