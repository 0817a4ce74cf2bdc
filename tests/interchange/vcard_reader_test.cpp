// The vCard reader on folding, escapes, parameters, versions and names.

#include <gtest/gtest.h>

#include "interchange/formats.hpp"
#include "people_text.hpp"

namespace kelto::test {
namespace {

const ReadCase kCases[] = {
    {"folded lines and escaped , ; \\",
     "BEGIN:VCARD\r\nVERSION:3.0\r\nN:O'Brien\\, Jr.;Se\r\n \xC3\xA1n;;;\r\nADR;TYPE=work:;;1 Main St\\; "
     "Rear;C\r\n\tork;;;IE\r\n"
     "NOTE:a\\\\b\r\nEND:VCARD\r\n",
     {"1: Seán / O'Brien, Jr. / 1 Main St; Rear / Cork"}},
    {"a line folded twice, a folded END and the card after",
     "BEGIN:VCARD\nN:Sm\n i\n th;Ann\nEND:VC\n ARD\nBEGIN:VCARD\nN:Lee;Bo\nEND:VCARD\n",
     {"1: Ann / Smith /  / ", "7: Bo / Lee /  / "}},
    {"FN split at its last blank when N is missing",
     "BEGIN:VCARD\nVERSION:3.0\nFN:Ann Marie Smith\nEND:VCARD\n",
     {"1: Ann Marie / Smith /  / "}},
    {"FN without a blank is a last name", "BEGIN:VCARD\nVERSION:3.0\nFN:Cher\nEND:VCARD\n", {"1:  / Cher /  / "}},
    {"grouped properties and lower-case parameters",
     "BEGIN:VCARD\nVERSION:3.0\nitem1.N:Smith;Ann\nitem1.ADR;type=WORK:;;9 Work Rd;Leeds;;;\n"
     "item2.ADR;type=home;type=pref:;;1 Home Rd;Boston;MA;02101;USA\nEND:VCARD\n",
     {"1: Ann / Smith / 1 Home Rd / Boston MA 02101"}},
    {"the first preferred ADR, not a later one",
     "BEGIN:VCARD\nVERSION:4.0\nN:Lindqvist;Åsa;;;\nADR:;;1 Plain St;Lund;;;\n"
     "ADR;TYPE=home;PREF=1;LABEL=\"Storgatan 4\\nMalmö: SE\":;;Storgatan 4;Malmö;;211 34;SE\n"
     "ADR;TYPE=home:;;3 Later St;Ystad;;;\nEND:VCARD\n",
     {"1: Åsa / Lindqvist / Storgatan 4 / Malmö 211 34"}},
    {"without any preferred ADR the first",
     "BEGIN:VCARD\nN:A;B\nADR:;;1 First St;X;;;\nADR;WORK:;;2 Second St;Y;;;\nEND:VCARD\n",
     {"1: B / A / 1 First St / X"}},
    {"the extended address when the street is empty",
     "BEGIN:VCARD\nN:A;B\nADR:;Flat 4;;Town;;;\nEND:VCARD\n",
     {"1: B / A / Flat 4 / Town"}},
    {"2.1 bare parameters and quoted-printable with a soft line break",
     "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;Zo=C3=\r\n=AB\r\n"
     "ADR;HOME;QUOTED-PRINTABLE:;;Hof=0D=0A5;Bonn;;;\r\nEND:VCARD\r\n",
     {"1: Zoë / Müller / Hof 5 / Bonn (street transliterated)"}},
    {"2.1 quoted-printable in ISO-8859-1",
     "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Gro=DF;J=F6rg\nEND:VCARD\n",
     {"1: Jörg / Groß /  / "}},
    {"quoted-printable in lower case, last in its parameters, with a soft line break",
     "BEGIN:VCARD\nVERSION:2.1\nN;charset=UTF-8;encoding=quoted-printable:M=C3=BC=\nller;Zo=C3=AB\nEND:VCARD\n",
     {"1: Zoë / Müller /  / "}},
    {"lower-case BEGIN, a card without END, text between cards",
     "junk before\nbegin:vcard\nN:One;A\nBEGIN:VCARD\nN:Two;B\nEND:VCARD\nstray line\nBEGIN:VCARD\nN:Three;C\n",
     {"2: A / One /  / ", "4: B / Two /  / ", "8: C / Three /  / "}},
    {"a card without a name", "BEGIN:VCARD\nVERSION:3.0\nORG:Acme\nEND:VCARD\n", {"1:  /  /  /  (last name missing)"}},
};

TEST(VcardReader, CardsAsPeople) { ExpectReadCases(kCases, interchange::Format::Vcard); }

// The NOTE is 10 << 20 = 10485760 characters in one line. It adds nothing to the person, so the
// result is the name alone, without any note in brackets.
TEST(VcardReader, ATenMegabyteLineIsOneProperty) {
  std::string card = "BEGIN:VCARD\nN:Smith;Ann\nNOTE:" + std::string(10 << 20, 'x') + "\nEND:VCARD\n";
  // No format is passed here, unlike in the table's cases, so the bytes alone must lead to the
  // vCard reader.
  EXPECT_EQ(PeopleText(interchange::ReadAddresses(card)), std::vector<std::string>{"1: Ann / Smith /  / "});
}

// The text could pass for comma-separated names, but the format is given as vCard, so the reader
// must refuse it and not turn to another format.
TEST(VcardReader, AFileWithoutACardIsNoVcard) {
  // The exception is caught by hand because its reason is compared too. An exception of another
  // type isn't caught here, and GoogleTest reports it as a failure.
  try {
    interchange::ReadAddresses("Ann,Smith\n", interchange::Format::Vcard);
    // Reached only when nothing was thrown; without it such a run would pass.
    ADD_FAILURE() << "read without an error";
  } catch (const interchange::ReadError& e) {
    EXPECT_EQ(e.Reason(), "no vCard in it (no BEGIN:VCARD line)");
  }
}

}  // namespace
}  // namespace kelto::test
