// Telling the formats apart, and the writers: their exact output, folding,
// and every format read back as what was written.

#include "interchange/formats.hpp"

#include <gtest/gtest.h>

#include "interchange/input_text.hpp"
#include "people_text.hpp"
#include "text/cp437.hpp"
#include "text/utf8.hpp"

namespace kelto::test {
namespace {

using interchange::Format;
using interchange::Person;

// Blank lines, leading blanks and letter case do not matter, but only the first line with content
// decides: BEGIN:VCARD under a CSV header is still CSV. CSV is also the answer when nothing else
// matches, as for "[0]", a section other than [format].
TEST(DetectFormat, FromTheFirstLineThatSaysAnything) {
  struct {
    const char* text;
    Format format;
  } const cases[] = {
      {"\r\n\r\n  BEGIN:VCARD\r\nVERSION:3.0\r\n", Format::Vcard},
      {"begin:vcard\n", Format::Vcard},
      {"# abook addressbook file\n\n[format]\nprogram=abook\n", Format::Abook},
      {"[FORMAT]\n", Format::Abook},
      {"First Name,Last Name\nBEGIN:VCARD\n", Format::Csv},
      {"[0]\nname=Ann Smith\n", Format::Csv},
      {"Ann,Smith\n", Format::Csv},
  };
  for (const auto& c : cases) EXPECT_EQ(interchange::DetectFormat(c.text), c.format) << c.text;
}

// Names match in lower case only, and "ldif" is not one of them although the contact readers take
// that format.
TEST(FormatNamed, TheOptionsNames) {
  EXPECT_EQ(interchange::FormatNamed("csv"), Format::Csv);
  EXPECT_EQ(interchange::FormatNamed("vcard"), Format::Vcard);
  EXPECT_EQ(interchange::FormatNamed("abook"), Format::Abook);
  EXPECT_EQ(interchange::FormatNamed("CSV"), std::nullopt);
  EXPECT_EQ(interchange::FormatNamed("ldif"), std::nullopt);
}

TEST(DecodeInput, Utf16WithAByteOrderMarkIsText) {
  // The length must be given, since every second byte is zero: 2 bytes of mark and 7 characters of
  // 2 bytes make 16. The literal is split after the mark because "\xFEA" would be read as one hex
  // escape.
  std::string utf16le(
      "\xFF\xFE"
      "A\0n\0n\0,\0S\0\xFC\0\n\0",
      16);
  auto input = interchange::DecodeInput(utf16le);
  EXPECT_EQ(input.utf8, "Ann,Sü\n");
  EXPECT_FALSE(input.windows1252);
}

// Person holds its fields in code page 437, so the UTF-8 literals are converted here to compare
// equal with what the readers store.
Person P(const char* first, const char* last, const char* street, const char* city) {
  return {text::Cp437FromUtf8(first), text::Cp437FromUtf8(last), text::Cp437FromUtf8(street),
          text::Cp437FromUtf8(city)};
}

// The second person carries the characters the formats must quote or escape: quote, comma,
// semicolon and backslash. Every value fits its field and code page 437, so reading it back must
// leave no note. The third has only a last name, to show how empty fields are written.
const std::vector<Person> kPeople = {
    P("Ann", "Smith", "1 Main St", "Boston MA 02101"),
    P("Zoë", "O\"Hara", "Straße 5, Hof", "Köln; NRW \\ 50667"),
    P("", "Cher", "", ""),
};

// Only a comma or a quote puts a field in quotes; the semicolon and the backslash go out bare.
TEST(WriteAddresses, Csv) {
  EXPECT_EQ(interchange::WriteAddresses(Format::Csv, kPeople),
            "First Name,Last Name,Street,City\r\n"
            "Ann,Smith,1 Main St,Boston MA 02101\r\n"
            "Zoë,\"O\"\"Hara\",\"Straße 5, Hof\",Köln; NRW \\ 50667\r\n"
            ",Cher,,\r\n");
}

// The city goes whole into the locality, state and postal code included. Cher has neither street
// nor city and so gets no ADR line.
TEST(WriteAddresses, Vcard) {
  EXPECT_EQ(interchange::WriteAddresses(Format::Vcard, kPeople),
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Smith;Ann;;;\r\nFN:Ann Smith\r\nADR:;;1 Main St;Boston MA "
            "02101;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:O\"Hara;Zoë;;;\r\nFN:Zoë O\"Hara\r\n"
            "ADR:;;Straße 5\\, Hof;Köln\\; NRW \\\\ 50667;;;\r\nEND:VCARD\r\n"
            "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Cher;;;;\r\nFN:Cher\r\nEND:VCARD\r\n");
}

// Empty fields are left out and nothing is escaped. The name is a single value, which the reader
// splits at its last blank to get "Ann" and "Smith" back.
TEST(WriteAddresses, Abook) {
  EXPECT_EQ(interchange::WriteAddresses(Format::Abook, kPeople),
            "# abook addressbook file\n\n[format]\nprogram=keltoadr\nversion=0.6.1\n\n\n"
            "[0]\nname=Ann Smith\naddress=1 Main St\ncity=Boston MA 02101\n\n"
            "[1]\nname=Zoë O\"Hara\naddress=Straße 5, Hof\ncity=Köln; NRW \\ 50667\n\n"
            "[2]\nname=Cher\n\n");
}

TEST(WriteAddresses, VcardLinesFoldBefore75OctetsBetweenCharacters) {
  // Each field is filled to its width with characters of two or three UTF-8 bytes: \x81 is ü, \x82
  // is é and \xDB is █. The ADR line then has 6 + 50 + 1 + 90 + 3 = 150 octets. Two lines hold at
  // most 75 + 74, as a continuation spends one on its blank, so at least two folds are needed.
  Person wide{std::string(10, '\x81'), std::string(15, '\x81'), std::string(25, '\x82'), std::string(30, '\xDB')};
  std::string card = interchange::WriteAddresses(Format::Vcard, {wide});
  std::size_t folds = 0;
  for (const auto& line : interchange::SplitLines(card)) {
    EXPECT_LE(line.text.size(), 75u) << line.text;
    // Each physical line is checked before unfolding, since a character cut in two would be whole
    // again once the lines are joined.
    EXPECT_TRUE(text::IsValidUtf8(line.text)) << "a character cut: " << line.text;
    folds += line.text.starts_with(' ');
  }
  EXPECT_GE(folds, 2u);
  EXPECT_EQ(PeopleText(interchange::ReadAddresses(card)),
            std::vector<std::string>{"1: üüüüüüüüüü / üüüüüüüüüüüüüüü / ééééééééééééééééééééééééé / "
                                     "██████████████████████████████"});
}

TEST(WriteAddresses, EveryFormatReadsBackAsWritten) {
  for (Format format : {Format::Csv, Format::Vcard, Format::Abook}) {
    SCOPED_TRACE(std::string(interchange::FormatName(format)));
    std::string written = interchange::WriteAddresses(format, kPeople);
    // No format is passed, so this also checks that detection recognizes each writer's output.
    auto read = interchange::ReadAddresses(written);
    ASSERT_EQ(read.people.size(), kPeople.size());
    for (std::size_t i = 0; i < kPeople.size(); ++i) {
      EXPECT_EQ(read.people[i].person, kPeople[i]) << PersonText(read.people[i]);
      // An equal person is not enough: a note would mean that the reader had to change a value the
      // writer produced.
      EXPECT_TRUE(read.people[i].notes.empty()) << PersonText(read.people[i]);
    }
    std::vector<Person> again;
    for (const auto& p : read.people) again.push_back(p.person);
    // Writing the people read back must give the same bytes, so repeated export and import does
    // not drift.
    EXPECT_EQ(interchange::WriteAddresses(format, again), written);
  }
}

}  // namespace
}  // namespace kelto::test
