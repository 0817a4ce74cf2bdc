// The CSV reader on the edge cases of RFC 4180 and of header rows.

#include <gtest/gtest.h>

#include "interchange/formats.hpp"
#include "people_text.hpp"

namespace kelto::test {
namespace {

const ReadCase kCases[] = {
    {"this program's own export",
     "First Name,Last Name,Street,City\r\nAnn,Smith,1 Main St,Boston MA\r\n",
     {"2: Ann / Smith / 1 Main St / Boston MA"}},
    {"doubled quotes, a separator and a line break inside quotes",
     "First Name,Last Name,Street,City\n\"Ann\",\"O\"\"Hara\",\"1 Main St\nApt 4\",\"Boston, MA\"\nBob,Jones,,\n",
     {"2: Ann / O\"Hara / 1 Main St Apt 4 / Boston, MA (street transliterated)", "4: Bob / Jones /  / "}},
    {"a quoted CR LF is one blank",
     "Ann,Smith,\"1 Main St\r\nApt 4\",Boston\r\nBob,Jones\r\n",
     {"1: Ann / Smith / 1 Main St Apt 4 / Boston (street transliterated)", "3: Bob / Jones /  / "}},
    {"a UTF-8 byte-order mark before the header",
     "\xEF\xBB\xBF"
     "First Name,Last Name\nAnn,Smith\n",
     {"2: Ann / Smith /  / "}},
    {"semicolons when the header has them",
     "First Name;Last Name;Street;City\nJürgen;Groß;Hauptstr. 1, Hof;Köln\n",
     {"2: Jürgen / Groß / Hauptstr. 1, Hof / Köln"}},
    {"tabs when the header has them",
     "First Name\tLast Name\tCity\nAnn\tSmith\tBoston, MA\n",
     {"2: Ann / Smith /  / Boston, MA"}},
    {"the spreadsheet's sep= line", "sep=;\nFirst Name;Last Name\nAnn;Smith\n", {"3: Ann / Smith /  / "}},
    {"no header: first, last, street, city",
     "Ann,Smith,1 Main St,Boston,extra\nBob,Jones\n",
     {"1: Ann / Smith / 1 Main St / Boston", "2: Bob / Jones /  / "}},
    {"names with case and blanks ignored; city, state and zip joined",
     "GIVEN NAME,family name,Home Street,home city,HOME STATE,Home Postal Code\nAnn,Smith,1 Main St,Boston,MA,02101\n",
     {"2: Ann / Smith / 1 Main St / Boston MA 02101"}},
    {"columns in any order among unknown ones",
     "E-mail,City,Surname,First Name\nann@example.com,Boston,Smith,Ann\n",
     {"2: Ann / Smith /  / Boston"}},
    {"blank lines and empty rows are nobody",
     "First Name,Last Name\n\nAnn,Smith\n , \nBob,Jones",
     {"3: Ann / Smith /  / ", "5: Bob / Jones /  / "}},
    {"a whole name split at its last blank",
     "Name,Email\nAnn Marie Smith,a@example.com\nCher,c@example.com\n",
     {"2: Ann Marie / Smith /  / ", "3:  / Cher /  / "}},
    {"a row with only an e-mail address is someone without a name",
     "First Name,Last Name,Email\n,,x@example.com\n",
     {"2:  /  /  /  (last name missing)"}},
    {"a business address only when there is no home one",
     "First Name,Last Name,Home Street,Home City,Business Street,Business City\nA,B,,,1 Work Rd,Leeds\nC,D,2 Home "
     "Rd,,1 "
     "Work Rd,Leeds\n",
     {"2: A / B / 1 Work Rd / Leeds", "3: C / D / 2 Home Rd / "}},
};

TEST(CsvReader, RowsAndHeaders) { ExpectReadCases(kCases, std::nullopt); }

// An input that must be refused, with the line and the reason the ReadError has to carry.
struct ErrorCase {
  const char* name;
  // A std::string and not a const char*, so that the row with a NUL keeps the bytes after it.
  std::string bytes;
  // Counted from 1; 0 means the error concerns the whole file and no line of it.
  int line;
  // Only the start of the message, so a reader may add detail after it.
  const char* reason;
};

const ErrorCase kErrors[] = {
    {"a quote left open", "First Name,Last Name\nAnn,\"Smith\nBob,Jones\n", 2, "a quoted field is not closed"},
    {"a quote left open on a later line of a quoted field", "A,\"B\nC\",D\nE,\"F\n", 3, "a quoted field is not closed"},
    {"a quote inside an unquoted field", "Ann,Sm\"ith\n", 1, "a misplaced quote"},
    {"text after a closing quote", "Ann,Smith\n\"Bob\"by,Jones\n", 2, "a misplaced quote"},
    {"an empty file", "", 0, "the file is empty"},
    {"only blanks, line breaks and a byte-order mark", "\xEF\xBB\xBF \r\n\t\r\n", 0, "the file is empty"},
    {"a NUL byte", std::string("Ann,Smith\nBob\0,Jones\n", 21), 2, "binary data (a NUL byte)"},
};

TEST(CsvReader, FilesThatAreNoAddresses) {
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.name);
    try {
      interchange::ReadAddresses(c.bytes);
      // ADD_FAILURE records the miss without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "read without an error";
    } catch (const interchange::ReadError& e) {
      EXPECT_EQ(e.Line(), c.line);
      // Searching backwards from position 0 can only match at the very start, which makes this a
      // prefix test.
      EXPECT_EQ(e.Reason().rfind(c.reason, 0), 0u) << e.Reason();
    }
  }
}

// 10 << 20 is 10,485,760 bytes without a separator or a header, so the whole line is one first
// name. It is cut to ten characters, and the person is left without a last name.
TEST(CsvReader, ATenMegabyteLineIsOneRow) {
  std::string line(10 << 20, 'x');
  EXPECT_EQ(PeopleText(interchange::ReadAddresses(line)),
            std::vector<std::string>{"1: xxxxxxxxxx /  /  /  (first name shortened; last name missing)"});
  try {
    interchange::ReadAddresses("Ann,\"" + line);
    ADD_FAILURE() << "read without an error";
  } catch (const interchange::ReadError& e) {
    EXPECT_EQ(e.Line(), 1);
  }
}

}  // namespace
}  // namespace kelto::test
