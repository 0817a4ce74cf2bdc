// Files in the shapes the common address books export, read end to end:
// format detection, encoding, header mapping, and what each person becomes.

#include <gtest/gtest.h>

#include "interchange/formats.hpp"
#include "people_text.hpp"

namespace kelto::test {
namespace {

using interchange::Format;

struct FixtureCase {
  const char* file;
  Format format;
  // Whether the reader must report that it took the bytes as Windows-1252 and not as UTF-8.
  bool windows1252;
  // In the form PeopleText gives: starting line, four fields, then the notes on changed values.
  std::vector<std::string> people;
};

// The shortened values show the field widths: "Jean-Bapti" has 10 characters, "Butterworth-Fai"
// 15, "The Old Rectory, Long Lan" 25 and "Little Snoring Norfolk NR21 0A" 30. Transliteration
// touches only letters that code page 437 lacks, so "Zólc" keeps its ó but loses its ł.
const FixtureCase kFixtures[] = {
    {"google-contacts.csv",
     Format::Csv,
     false,
     {"2: Zoë / Müller / 12 Main St / Springfield IL 62704", "5: José / Muñoz / Calle Mayor 5, 2º / Madrid 28013",
      "7: Lukasz / Zólc / ul. Dluga 7 / Gdansk 80-831 (first name transliterated; last name transliterated; "
      "street transliterated; city transliterated)",
      "8: Cher /  /  /  (last name missing)"}},
    {"outlook-1252.csv",
     Format::Csv,
     true,
     {"2: François / Dubois / 3 rue de l'Église / Paris 75004", "3: Jürgen / Großmann / Hauptstraße 1 / Köln 50667",
      "4: Anne / Butterworth-Fai / The Old Rectory, Long Lan / Little Snoring Norfolk NR21 0A (last name shortened; "
      "street shortened; city shortened)"}},
    {"thunderbird.csv",
     Format::Csv,
     false,
     {"2: Åsa / Lindqvist / Storgatan 4 / Malmö 211 34", "3: Mary Ann / O'Neill / 1 Quay St / Galway",
      "4:  /  /  /  (last name missing)"}},
    {"addressbook",
     Format::Abook,
     false,
     {"8: Åsa / Lindqvist / Storgatan 4 / Malmö Skåne 211 34",
      "17: Pieter van / Berg / Prinsengracht 263 / Amsterdam 1016 GV (first name shortened)", "24:  / Madonna /  / "}},
    {"google-contacts.vcf",
     Format::Vcard,
     false,
     {"1: Zoë / Müller / 12 Main St / Springfield IL 62704",
      "14: Jean-Bapti / Zorg / 1 Rue de la Paix Extraord / Paris 75002 (first name shortened; street shortened)",
      "23:  /  /  /  (last name missing)"}},
    {"android-2.1.vcf",
     Format::Vcard,
     false,
     {"1: Lukasz / Zólc / ul. Dluga 7 / Gdansk 80-831 (first name transliterated; last name transliterated; "
      "street transliterated; city transliterated)",
      "10: Jörg / Müller / Am Markt 3 / Bremen 28195"}},
};

TEST(Fixtures, EachExportShapeReadsAsItsPeople) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.file);
    std::string bytes = Fixture(c.file);
    auto decoded = interchange::ReadAddresses(bytes);
    EXPECT_EQ(decoded.windows1252, c.windows1252);
    EXPECT_EQ(PeopleText(decoded), c.people);
    // The second read names the format and so does not depend on detection; if only the first one
    // fails, look at how the format is detected.
    EXPECT_EQ(PeopleText(interchange::ReadAddresses(bytes, c.format)), c.people) << "the same when named";
  }
}

// People without a last name stay in the result, marked as skipped, so callers must ask Skipped()
// before using one. A note alone does not skip anybody: the third person has four transliterated
// fields and is still kept.
TEST(Fixtures, SkippedPeopleAreTheOnesWithoutALastName) {
  auto result = interchange::ReadAddresses(Fixture("google-contacts.csv"));
  // ASSERT and not EXPECT, because the lines below index up to people[3].
  ASSERT_EQ(result.people.size(), 4u);
  EXPECT_FALSE(result.people[2].Skipped()) << "changed is not skipped";
  EXPECT_TRUE(result.people[3].Skipped());
  // The first note belongs to the first name; it keeps both spellings, so a message can show what
  // was read beside what was stored.
  const auto& note = result.people[2].notes[0];
  EXPECT_EQ(note.line, 7);
  EXPECT_EQ(note.asRead, "Łukasz");
  EXPECT_EQ(note.stored, "Lukasz");
}

}  // namespace
}  // namespace kelto::test
