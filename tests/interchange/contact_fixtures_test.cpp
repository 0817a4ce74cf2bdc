// The contact files of tests/fixtures/contacts read whole: for each file
// the people it holds and every part each keeps, so a part a reader drops
// or puts in the wrong place shows as a changed line.

#include <gtest/gtest.h>

#include "contact_summary.hpp"
#include "interchange/read_result.hpp"

namespace kelto::test {
namespace {

using interchange::ContactFormat;

// One fixture file and what reading it must give. The first test below uses all the fields but
// format, the second only file and format, so a wrong format in a row shows up only in the second.
struct ContactFixtureCase {
  const char* file;
  ContactFormat format;  // as the content shows it
  // What ReadContactsInto is to return for the file. It is true for outlook-de-1252.csv alone;
  // french-utf16.csv has false, though it is not plain UTF-8 either by its name, since the flag
  // stands for one encoding and not for any conversion.
  bool windows1252;
  // Empty for each row but headerless.csv, where "first" and "last" turn up as Karin and Holm in
  // "N=Holm;Karin;;;", the family name in front.
  std::vector<std::string> columns;  // a column list for a file without a header
  // One string per person, in the order they are read: a number, then the parts joined by " | ".
  // The numbers fit the line a record starts on, 2 for the first person under a CSV header and 1
  // in headerless.csv. Kinds stand in brackets, as in "TEL[home,voice]", and a leading + marks a
  // part kept under its own name, as in "+X-DEPARTMENT:Tools".
  std::vector<std::string> people;
};

// Both looping tests walk this table, so a new row is checked for content and for format.
// Neighbouring string literals join into one person, and only a comma between literals starts the
// next: the many literals of vcard21.vcf make two people. Empty places are written out, because
// they show where a value landed: "Calle Mayor 5/2º izquierda,Madrid,,28013,España" has no state
// between city and postal code, and a reader that moved 28013 one place to the left would change
// the line. The slash parts the first address line from the second, and a country code follows in
// round brackets, as in "US(US)".
const ContactFixtureCase kContactFixtures[] = {
    {"vcard21.vcf",
     ContactFormat::Vcard,
     false,
     {},
     {"1: N=Müller;Jörg;;; | FN=Jörg Müller | NOTE=Grüße an die Familie | ADR[home]=Am Markt 3/Hinterhaus,Bremen,,"
      "28195,Deutschland | TEL[cell]=+49 170 5550101 | TEL[home,voice]=+49 421 5550102 | "
      "EMAIL[internet,pref]=joerg@example.org | "
      "+X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Jogi;1;;;;;;;;;;;;;",
      "13: N=;Cher;;; | TEL[work]=555-0103"}},
    {"vcard30.vcf",
     ContactFormat::Vcard,
     false,
     {},
     {"1: N=St John;Mary;Ann;Dr.;PhD | FN=Dr. Mary Ann St John, PhD | NICK=Molly | ORG=Quill & Ink Ltd., Accounts | "
      "TITLE=Head of Accounts | BDAY=1980-04-02 | NOTE=Prefers letters; no calls before 10.\nSecond line. | "
      "UID=5c1d2e9a-invented-0001 | ADR[work,pref]=Suite 400/1 Harbour Rd,Cork,,T12 X8Y2,Ireland | "
      "ADR[home]=12 Elm Close/Flat 2,Bray,Co. Wicklow,A98 K2F3,IE(IE) | TEL[cell]=+353 85 555 0104 | "
      "TEL[work,voice]=+353 21 555 0105 | EMAIL[internet,work]=mary@quill.example | "
      "EMAIL[internet,home]=molly@home.example | URL=https://quill.example/mary | +PRODID:-//Invented Writer//EN | "
      "+item1.X-ABLabel:office | +CATEGORIES:Clients,Ireland | "
      "+X-SOCIALPROFILE;TYPE=mastodon:https://social.example/@molly | +NOTE:A second note",
      "24: N=;Rosalind;;; | FN=Rosalind",
      "29: FN=Northwind Bakery | ORG=Northwind Bakery | ADR[work]=5 Mill Lane,Ludlow,Shropshire,SY8 1AA,United "
      "Kingdom | +X-ABShowAs:COMPANY",
      "37: FN=Tomasz Wiśniewski-Kowalczyk | EMAIL=tomasz@example.pl"}},
    {"vcard40.vcf",
     ContactFormat::Vcard,
     false,
     {},
     {"1: N=Tanaka;Hiroshi;;; | FN=田中 博 | UID=urn:uuid:0f1e2d3c-invented-0002 | ADR[home,pref]=1-2-3 Chiyoda,"
      "Chiyoda-ku,Tokyo,100-0001,JP(JP) | ADR[work]=4-5 Marunouchi,Chiyoda-ku,Tokyo,100-0005,Japan | "
      "TEL[voice,cell,pref]=tel:+81-90-5550-0106 | TEL[work]=tel:+81-3-5550-0107 | EMAIL[work]=hiroshi@example.jp | "
      "+KIND:individual | +LANG;PREF=1:ja | +GENDER:M | +X-PHONETIC-LAST-NAME:Tanaka",
      "16: FN=Fjord Consulting AS | ORG=Fjord Consulting AS | ADR[work]=Storgata 1,Oslo,,0155,Norway | +KIND:org"}},
    {"thunderbird.vcf",
     ContactFormat::Vcard,
     false,
     {},
     {"1: N=Brenner;Walter;;; | FN=Walter Brenner | NOTE=Met at the fair | UID=a7b8c9d0-invented-0003 | "
      "ADR[home]=123 Main St/Apt 10,Springfield,IL,62701,United States | TEL[home]=217-555-0108 | "
      "EMAIL[pref]=walter@example.com"}},
    {"google-new.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Müller;Zoë;;; | BDAY=1990-07-14 | ADR[home]=12 Main St/Unit 3B,Springfield,IL,62704,United States | "
      "ADR[work]=200 Commerce Dr,Chicago,,60601,US(US) | TEL[mobile]=+1 217-555-0109 | TEL[mobile]=+1 217-555-0110 | "
      "EMAIL[pref,home]=zoe@example.com | EMAIL[work]=zoe.mueller@work.example | URL[blog]=https://zoe.example | "
      "+X-LABELS:* myContacts | +X-ADDRESS-1-FORMATTED:12 Main St\\nSpringfield IL 62704",
      "4: ORG=Prairie Seeds Co-op | NOTE=Wholesale only | ADR[work]=88 Grain Rd,Peoria,IL,61602, | "
      "TEL[work]=+1 309-555-0111 | +X-ORGANIZATION-DEPARTMENT:Sales | +X-LABELS:* myContacts",
      "5: N=;Ines;;;"}},
    {"google-old.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Muñoz;José;;; | FN=José Muñoz | NICK=Pepe | ADR[home]=Calle Mayor 5/2º izquierda,Madrid,,28013,España | "
      "TEL[mobile]=+34 600 555 012 | EMAIL[pref,home]=jose@example.es | +X-HOBBY:Chess | "
      "+X-GROUP-MEMBERSHIP:* My Contacts | +X-ADDRESS-1-FORMATTED:Calle Mayor 5\\, 2º\\n28013 Madrid",
      "4: N=Smith;Christophe;;; | FN=Christophe Smith | ORG=Bakery Smith | TITLE=Owner | "
      "+X-GROUP-MEMBERSHIP:* My Contacts"}},
    {"outlook.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Smith;Christopher;J.;Mr.;Jr. | ORG=Smith & Sons | TITLE=Director | NOTE=Likes \"plain\" envelopes | "
      "ADR[work]=1 Forge Way/Unit 7,Leeds,West Yorkshire,LS1 4AP,United Kingdom | ADR[home]=22 Oak Avenue,Harrogate,"
      "North Yorkshire,HG1 2AB,United Kingdom | TEL[work,fax]=0113 555 0113 | TEL[work]=0113 555 0114 | "
      "TEL[home]=01423 555 0115 | TEL[cell]=07700 900116 | EMAIL=chris@smithsons.example | "
      "EMAIL=c.smith@home.example | URL=https://smithsons.example | +X-DEPARTMENT:Tools | +X-E-MAIL-TYPE:SMTP | "
      "+X-SENSITIVITY:Normal",
      "3: ORG=Acme Widgets GmbH | ADR[work]=Industriestraße 4,Stuttgart,,70173,Germany | +X-SENSITIVITY:Normal"}},
    {"outlook-de-1252.csv",
     ContactFormat::Csv,
     true,
     {},
     {"2: N=Großmann;Jürgen;;Frau; | NOTE=Grüße | ADR[home]=Hauptstraße 1,Köln,,50667,Deutschland | "
      "TEL[home]=0221 5550117 | EMAIL=juergen@example.de",
      "3: N=Weiß;Anna;;; | ORG=Bäckerei Weiß | ADR[home]=Mühlweg 2,Graz,,8010,Österreich | TEL[cell]=0664 5550118"}},
    {"plain-de.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Vogel;Lena;;; | ADR=Lindenallee 9,Zürich,,8001,Schweiz | TEL=044 555 01 19 | EMAIL=lena@example.ch | "
      "+X-GEBURTSJAHR:1985"}},
    {"thunderbird.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Lindqvist;Åsa;;; | FN=Åsa Lindqvist | BDAY=1979-03-09 | ADR[home]=Storgatan 4/lgh 1102,Malmö,,211 34,"
      "Sverige | TEL[home]=08-555 012 0 | TEL[cell]=070-555 01 21 | EMAIL=asa@example.se | +X-CUSTOM-1:Sauna club",
      "3: N=O'Neill;Mary Ann;;; | ADR[home]=1 Quay St,Galway,,H91 A2B3,Ireland"}},
    {"french-utf16.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Dubois;François;;; | ADR[home]=3 rue de l'Église,Paris,,75004,France | TEL[cell]=06 55 50 01 22 | "
      "EMAIL=francois@example.fr",
      "3: N=Martin;Élodie;;; | ORG=Librairie Martin | ADR[home]=8 place du Marché,Liège,,4000,Belgique"}},
    {"spanish.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=García López;Lucía;;; | ADR=Avenida del Puerto 12, 3º B,Valencia,Valencia,46023,España | "
      "TEL[cell]=+34 611 555 023 | EMAIL=lucia@example.es"}},
    {"italian.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Bianchi;Giulia;;; | ADR[home]=Via Roma 10,Torino,TO,10121,Italia | TEL[cell]=+39 333 555 0124"}},
    {"dutch.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Berg;Pieter;van den;; | ADR[home]=Prinsengracht 263,Amsterdam,,1016 GV,Nederland | "
      "TEL[home]=020 555 0125 | EMAIL=pieter@example.nl"}},
    {"portuguese.csv",
     ContactFormat::Csv,
     false,
     {},
     {"2: N=Silva;João;;; | ADR[home]=Rua das Flores 45,São Paulo,SP,01310-100,Brasil | TEL[cell]=+55 11 95555 0126 | "
      "EMAIL=joao@example.com.br"}},
    {"headerless.csv",
     ContactFormat::Csv,
     false,
     {"first", "last", "street", "city", "state", "zip", "country", "email"},
     {"1: N=Holm;Karin;;; | ADR=Strandvejen 5,København,,2100,Danmark | EMAIL=karin@example.dk",
      "2: N=Virtanen;Mikko;;; | ADR=Mannerheimintie 1,Helsinki,,00100,Suomi"}},
    {"addressbook.abook",
     ContactFormat::Abook,
     false,
     {},
     {"8: N=John;Mary St;;; | FN=Mary St John | NICK=Molly | NOTE=Send the annual card | ADR=12 Elm Close/Flat 2,Bray,"
      "Co. Wicklow,A98 K2F3,Ireland | TEL[home]=+353 1 555 0127 | TEL[cell]=+353 85 555 0104 | "
      "EMAIL=mary@quill.example | EMAIL=molly@home.example | +X-ABOOK-CUSTOM1:Book club",
      "23: N=De La Cruz;Ana;;; | FN=Ana De La Cruz | TEL[work]=+63 2 5550 0128 | EMAIL=ana@example.ph | "
      "URL=https://ana.example",
      "30: N=Madonna;;;; | FN=Madonna"}},
    {"thunderbird.ldif",
     ContactFormat::Ldif,
     false,
     {},
     {"1: N=Brenner;Walter;;; | FN=Walter Brenner | ORG=County Records | TITLE=Clerk | NOTE=Line one\nLine two (été) | "
      "ADR[home]=123 Main St/Apt 10,Springfield,IL,62701,United States | ADR[work]=400 Capitol Ave,Springfield,IL,"
      "62706,US(US) | TEL[work]=217-555-0129 | TEL[home]=217-555-0108 | TEL[cell]=217-555-0130 | "
      "EMAIL=walter@example.com | +X-LDIF-MODIFYTIMESTAMP:1700000000",
      "30: N=Müller;Zoë;;; | FN=Zoë Müller | ADR[home]=12 Main St, Unit 3B,Springfield,,,"}},
    {"abook.ldif",
     ContactFormat::Ldif,
     false,
     {},
     {"1: FN=Karin Holm | ADR=Strandvejen 5,København,,2100,Danmark | TEL[home]=+45 55 50 01 31 | "
      "EMAIL=karin@example.dk",
      "12: FN=Mikko Virtanen | ADR=Mannerheimintie 1,Helsinki,,00100,Suomi | TEL[home]=+358 9 555 0132 | "
      "EMAIL=mikko@example.fi"}},
};

// Reads each file through the callback form of the reader and compares the people as text. The
// checks are EXPECTs, so a file that differs is reported and the loop still goes on to the rest;
// the trace adds the file's name to each failure, which would otherwise point at the same two
// lines for every file.
TEST(ContactFixtures, EachFileReadsAsItsPeopleWithEveryPart) {
  for (const ContactFixtureCase& c : kContactFixtures) {
    SCOPED_TRACE(c.file);
    std::string bytes = ContactFixture(c.file);
    // Made anew for each file, so people of one file cannot turn up in the next one's comparison.
    std::vector<interchange::ReadContact> people;
    // The second argument is left unset and the table's format is not passed in, so the reader has
    // only the bytes and the column list to go by. People come one at a time and are moved into
    // the vector in that order. The callback returns true for each of them, whatever it holds, and
    // the call itself returns the encoding flag checked below.
    bool windows1252 = interchange::ReadContactsInto(bytes, std::nullopt, {c.columns}, [&](auto&& p) {
      people.push_back(std::move(p));
      return true;
    });
    // Compares whole vectors, so a missing or extra person, another order or one changed part all
    // fail. Where a reader is changed on purpose, the expected strings in the table have to change
    // with it.
    EXPECT_EQ(ContactsText(people), c.people);
    EXPECT_EQ(windows1252, c.windows1252);
  }
}

// Detection gets the file's bytes and not its name, which serves only the failure message. That
// matters for thunderbird, which the table has as .vcf, .csv and .ldif. headerless.csv must be
// told as CSV too, although its first row is a person and no column list is given here.
TEST(ContactFixtures, ContentShowsTheFormat) {
  for (const ContactFixtureCase& c : kContactFixtures) {
    std::string bytes = ContactFixture(c.file);
    // These two bytes are the UTF-16 little-endian byte order mark, and the bytes here are still
    // undecoded. Searching backwards from position 0 makes rfind look at the start only, so the
    // same bytes further on do not skip a file.
    if (bytes.rfind("\xFF\xFE", 0) == 0) continue;  // DecodeInput's to tell
    EXPECT_EQ(interchange::DetectContactFormat(bytes), c.format) << c.file;
  }
}

// Without its column list a file whose first row is a person is refused,
// and what the refusal says names the columns to use.
TEST(ContactFixtures, HeaderlessFileIsRefusedWithTheKnownColumns) {
  try {
    // The same file is read in the table above with a column list; here none is passed, and the
    // people that might come back are of no interest, since reaching the next line is already the
    // failure.
    interchange::ReadContacts(ContactFixture("headerless.csv"));
    FAIL() << "a headerless file was read";
  } catch (const interchange::ReadError& e) {
    EXPECT_EQ(e.Line(), 1);
    // Only a piece of the message is looked for, so its wording may change around it, but these
    // three names must stay together in this order.
    EXPECT_NE(e.Reason().find("first, middle, last"), std::string::npos) << e.Reason();
  }
}

}  // namespace
}  // namespace kelto::test
