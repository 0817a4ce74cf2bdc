#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "keltoadr/chosen_record.hpp"
#include "keltoadr/print_record.hpp"
#include "keltoadr/batch/label_stream.hpp"
#include "labels_fixture.hpp"
#include "model/index_file.hpp"
#include "text/cp437_literal.hpp"

namespace kelto::keltoadr::batch {
namespace {

using model::AddressRecord;
using model::MakeRecord;
using model::test::ReadFile;
using model::test::WriteFile;
using test::RunLabels;

const std::string D(1, model::DeletedMark);

// A deleted Smith, two people under the same key, lower-case names, and a
// street holding a CR and a backspace, which the printer channel treats as
// it always does.
std::vector<AddressRecord> People() {
  return {MakeRecord("Eve", "Smyth", "4 Oak Rd", "Bath ME 04530", 1),
          MakeRecord("John", "Smith", "1 Elm St", "Salem OR 97301", 2),
          MakeRecord("Sam", D + "mith", "9 Gone Way", "Nowhere", 3),
          MakeRecord("John", "Smith", "7 Pine\rAve\b", "Salem OR 97302", 4),
          MakeRecord("Al", "Jones", "2 Ash Ct", "Troy NY 12180", 5),
          MakeRecord("ann", "smithers", "3 Fir Ln", "Enid OK 73701", 6)};
}

// The screens: the search list for a name, and Print a label for each of
// its lines in turn.
class SinglePrintsTest : public keltoadr::test::ChosenRecordTest {
 protected:
  std::string PrintEachListed(const std::string& name, int copies) {
    OpenAtStart(db.Files);
    for (int line = 0;; ++line) {
      std::string keys = name + "<Enter>";
      for (int i = 0; i < line; ++i) keys += "<Down>";
      backend.Type(keys + "<Enter>");
      auto picked = keltoadr::SearchRecords(db);
      if (!picked || (line > 0 && picked->Entry.IndexPos <= lastPos_)) break;  // wrapped to the top
      lastPos_ = picked->Entry.IndexPos;
      for (int copy = 0; copy < copies; ++copy) keltoadr::PrintSelectedRecord(*picked);
    }
    return backend.PrinterBytes();
  }

 private:
  int lastPos_ = 0;
};

TEST_F(SinglePrintsTest, TheBatchIsWhatPrintingEachListedPersonInTurnSends) {
  ::unsetenv("KELTO_DATA");
  WriteFile(model::kNamesFile, model::test::RecordsBytes(People()));
  const std::string names = ReadFile(model::kNamesFile);
  for (int copies : {1, 3}) {
    std::string out = "batch" + std::to_string(copies) + ".prn";
    ASSERT_EQ(
        RunLabels({"--match", "sm", "--lines", "record", "--copies", std::to_string(copies), "--output", out}).status,
        0);
    // Nothing written: names.ndx, missing, was made in memory only.
    EXPECT_FALSE(std::filesystem::exists(model::kIndexFile));
    EXPECT_EQ(ReadFile(model::kNamesFile), names);
  }
  const std::string once = ReadFile("batch1.prn"), thrice = ReadFile("batch3.prn");
  EXPECT_EQ(once, PrintEachListed("sm", 1));
  EXPECT_NE(once.find("John      \r\nSmith          \r\n7 Pine\r\nAve\b"), std::string::npos);
  EXPECT_EQ(once.size(), 4u * 92 + 1);  // four people, one CR made CR LF
  EXPECT_EQ(thrice, PrintEachListed("sm", 3).substr(once.size()));
}

class LabelsCommandTest : public test::LabelsTest {};

TEST_F(LabelsCommandTest, AnUntrustedIndexIsLeftAsItIsAndTheRecordsGiveTheOrder) {
  WriteNames(People());
  ASSERT_EQ(RunLabels({"--all", "--lines", "record", "--output", "rebuilt.prn"}).status, 0);
  WriteFile(model::kIndexFile, "\"JONES, AL\",1\r\n");
  ASSERT_EQ(RunLabels({"--all", "--lines", "record", "--output", "untrusted.prn"}).status, 0);
  EXPECT_EQ(ReadFile(model::kIndexFile), "\"JONES, AL\",1\r\n");
  EXPECT_EQ(ReadFile("untrusted.prn"), ReadFile("rebuilt.prn"));
  EXPECT_EQ(ReadFile("rebuilt.prn").substr(0, 12), "Al        \r\n");  // JONES sorts first
}

TEST_F(LabelsCommandTest, MisuseIsAUsageErrorAndPrintsNothing) {
  WriteNames(People());
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"--match", "sm", "--all"},
      {"--all", "--from", "people.csv"},
      {"--all", "--copies", "0"},
      {"--all", "--copies", "5"},
      {"--all", "--copies", "2x"},
      {"--all", "--layout", "round"},
      {"--all", "--start", "2"},          // continuous stock has no cells
      {"--all", "--layout", "sheet-a4"},  // a sheet for the printer
      {"--all", "--layout", "sheet-a4", "--output", "out.prn"},
      {"--all", "--layout", "sheet-letter", "--start", "31", "--output", "out.pdf"},
      {"--all", "--layout", "sheet-a4", "--start", "22", "--output", "out.pdf"},
      {"--all", "--layout", "sheet-a4", "--start", "0", "--output", "out.pdf"},
      {"--all", "--output", ""},
  };
  UsePrinter("printer.prn");
  for (const auto& args : cases) {
    test::Ran ran = RunLabels(args);
    std::string shown;
    for (const auto& a : args) shown += a + " ";
    EXPECT_EQ(ran.status, 2) << shown;
    EXPECT_NE(ran.err.find("Usage: keltoadr labels"), std::string::npos) << shown << ran.err;
  }
  for (const char* file : {"printer.prn", "out.prn", "out.pdf"}) EXPECT_FALSE(std::filesystem::exists(file)) << file;
}

TEST_F(LabelsCommandTest, NobodyChosenIsExit1WithNothingPrinted) {
  UsePrinter("printer.prn");
  WriteNames(People());
  test::Ran ran = RunLabels({"--match", "smith "});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "keltoadr labels: no live record matches 'smith ': nothing printed\n");
  WriteNames({MakeRecord("Sam", D + "mith", "9 Gone Way", "Nowhere", 1)});
  ran = RunLabels({"--all"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "keltoadr labels: no live record in ./names.dat: nothing printed\n");
  std::filesystem::remove("names.dat");
  ran = RunLabels({"--all"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "keltoadr labels: no live record in ./names.dat: nothing printed\n");
  EXPECT_FALSE(std::filesystem::exists("names.dat"));  // not created either
  EXPECT_FALSE(std::filesystem::exists("printer.prn"));
}

TEST_F(LabelsCommandTest, TheBatchIsOnePrintoutAndAPrinterFaultIsReported) {
  WriteNames(People());
  UsePrinter("|cat >> piped.prn; echo job >> jobs");
  // The record's lines: the street's CR and backspace are not a postal
  // label's, which would report them.
  ASSERT_EQ(RunLabels({"--all", "--lines", "record"}).status, 0);
  ASSERT_EQ(RunLabels({"--all", "--lines", "record", "--output", "file.prn"}).status, 0);
  EXPECT_EQ(ReadFile("jobs"), "job\n");
  EXPECT_EQ(ReadFile("piped.prn"), ReadFile("file.prn"));

  const std::vector<std::pair<std::string, std::string>> faults = {
      {"|cat > /dev/null; exit 3", "Device I/O error"},
      {"/dev/kelto-no-such-printer", "Device unavailable: /dev/kelto-no-such-printer not found"},
  };
  for (const auto& [setting, message] : faults) {
    UsePrinter(setting);
    test::Ran ran = RunLabels({"--all"});
    EXPECT_EQ(ran.status, 1) << setting;
    EXPECT_EQ(ran.err, "keltoadr labels: " + message + "\n") << setting;
  }
}

// More than a pipe holds, to a command that reads none of it: the write
// meets a broken pipe, which is the printer's fault, not a signal that ends
// the command silently.
TEST_F(LabelsCommandTest, APrintCommandThatStopsReadingIsAPrinterFault) {
  std::vector<AddressRecord> many;
  for (int i = 1; i <= 800; ++i) many.push_back(model::test::Person("Ann", "Lee", static_cast<std::int16_t>(i)));
  WriteNames(many);
  UsePrinter("|exit 0");
  test::Ran ran = RunLabels({"--all"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "keltoadr labels: Device I/O error\n");
}

// An address file's people in file order, as the import reads them: each
// whole contact projected to its record, text made code page 437, fields
// cut at their widths, a person with a single name or a company alone kept
// with it as the last name. Nothing is stored: no database is made.
TEST_F(LabelsCommandTest, FromTakesThePeopleOfACsvOrVcardFile) {
  const AddressRecord zoe = MakeRecord("Zo\x89", "M\x81ller", "Hof 5", "Bonn 53111", 0);
  const AddressRecord ann = MakeRecord("Ann", "Abbott-Worthington-S", "1 Elm St", "Salem OR 97301", 0);
  const std::vector<std::tuple<std::string, std::string, std::vector<AddressRecord>>> files = {
      {"people.csv",
       "First Name,Last Name,Street,City\n"
       "Zo\xC3\xAB,M\xC3\xBCller,Hof 5,Bonn 53111\n"
       "Nobody,,2 Nowhere,\n"
       "Ann,Abbott-Worthington-Smythe,1 Elm St,Salem OR 97301\n",
       {zoe, MakeRecord("", "Nobody", "2 Nowhere", "", 0), ann}},
      {"people.vcf",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:M\xC3\xBCller;Zo\xC3\xAB;;;\r\nADR:;;Hof 5;Bonn;;53111;\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:3.0\r\nORG:Acme\r\nEND:VCARD\r\n"
       "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Abbott-Worthington-Smythe;Ann\r\n"
       "ADR:;;1 Elm St;Salem;OR;97301;\r\nEND:VCARD\r\n",
       {zoe, MakeRecord("", "Acme", "", "", 0), ann}},
  };
  for (const auto& [name, text, expected] : files) {
    WriteFile(name, text);
    ASSERT_EQ(RunLabels({"--from", name, "--lines", "record", "--copies", "2", "--output", name + ".prn"}).status, 0)
        << name;
    EXPECT_EQ(ReadFile(name + ".prn"), LabelStream(expected, 2)) << name;
  }
  EXPECT_FALSE(std::filesystem::exists(model::kNamesFile));
}

TEST_F(LabelsCommandTest, FromAFileWithNobodyOrNoAddresses) {
  WriteFile("empty.csv", "");
  // A single name is the last name, as the import takes it: only a row
  // without any name has no one.
  WriteFile("unnamed.csv", "First Name,Last Name,Street,City\n,,1 Elm St,Salem\n");
  WriteFile("open.csv", "First Name,Last Name\n\"Ann,Lee\n");
  const std::vector<std::tuple<std::string, int, std::string>> cases = {
      {"empty.csv", 1, "keltoadr labels: no one in empty.csv: nothing printed\n"},
      {"unnamed.csv", 1, "keltoadr labels: no one in unnamed.csv: nothing printed\n"},
      {"missing.csv", 2, "keltoadr labels: missing.csv: cannot be read: No such file or directory\n"},
      {"open.csv", 2, ""},
  };
  for (const auto& [file, status, message] : cases) {
    test::Ran ran = RunLabels({"--from", file, "--lines", "record", "--output", "out.prn"});
    EXPECT_EQ(ran.status, status) << file;
    if (!message.empty())
      EXPECT_EQ(ran.err, message) << file;
    else
      EXPECT_NE(ran.err.find("keltoadr labels: open.csv:"), std::string::npos) << ran.err;
  }
  EXPECT_FALSE(std::filesystem::exists("out.prn"));
}

TEST_F(LabelsCommandTest, OutputReplacesAFileOfThatName) {
  WriteNames(People());
  WriteFile("out.prn", std::string(5000, 'x'));
  ASSERT_EQ(RunLabels({"--match", "jones", "--lines", "record", "--output", "out.prn"}).status, 0);
  EXPECT_EQ(ReadFile("out.prn"), LabelStream({People()[4]}, 1));
  test::Ran ran = RunLabels({"--all", "--output", "no-such-dir/out.prn"});
  EXPECT_EQ(ran.status, 1);
  EXPECT_NE(ran.err.find("cannot write no-such-dir/out.prn"), std::string::npos) << ran.err;
}

// A name on the command line is UTF-8; it is made code page 437 by the rule
// typed keys follow, then matched as the search matches, case folded.
TEST_F(LabelsCommandTest, AnAccentedMatchIsTakenAsTypedKeysAre) {
  const std::vector<AddressRecord> people = {
      MakeRecord("Hans", "Müller"_cp437, "1 Weg", "Bern", 1), MakeRecord("Eva", "Mueller", "2 Weg", "Bern", 2),
      MakeRecord("Per", "Ångström"_cp437, "3 Gata", "Lund", 3), MakeRecord("Ana", "García"_cp437, "4 Calle", "Lugo", 4),
      MakeRecord("Luis", "Garcia", "5 Calle", "Lugo", 5)};
  WriteNames(people);
  const std::vector<std::tuple<std::string, std::vector<AddressRecord>>> cases = {
      {"m\u00fc", {people[0]}},            // mü
      {"M\u00dc", {people[0]}},            // MÜ
      {"m\u0171", {people[0]}},            // mű: the double acute becomes the umlaut, as typed
      {"mu\u0308l", {people[0]}},          // u and a combining diaeresis: ü
      {"\u00e5ng", {people[2]}},           // ång
      {"\u00c5NGSTR\u00d6", {people[2]}},  // ÅNGSTRÖ
      {"garc\u00eda", {people[3]}},        // garcía
      {"garci", {people[4]}},
      {"mu", {people[1]}},
  };
  for (const auto& [name, chosen] : cases) {
    SCOPED_TRACE(name);
    std::filesystem::remove("out.prn");
    test::Ran ran = RunLabels({"--match", name, "--lines", "record", "--output", "out.prn"});
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ReadFile("out.prn"), LabelStream(chosen, 1));
  }
}

}  // namespace
}  // namespace kelto::keltoadr::batch
