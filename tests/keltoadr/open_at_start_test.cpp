#include "keltoadr/open_at_start.hpp"

#include <gtest/gtest.h>

#include "model/work_dir.hpp"
#include "support/console_fixture.hpp"

namespace kelto::addr {
namespace {

using test::Person;
using test::RecordsBytes;
using test::WriteFile;

class OpenAtStartTest : public kelto::test::ConsoleTest {
 protected:
  test::WorkDir dir;
  DatabaseFiles db;
};

TEST_F(OpenAtStartTest, ShowsNoNoticeWhenTheIndexLoads) {
  EXPECT_EQ(OpenAtStart(db), Opened::Loaded);  // an empty database
  EXPECT_EQ(Row(12), std::string(80, ' '));
  WriteFile(kNamesFile, RecordsBytes({Person("Al", "Brown", 1)}));
  WriteFile(kIndexFile, "\"BROWN, AL\",1\r\n");
  EXPECT_EQ(OpenAtStart(db), Opened::Loaded);
  EXPECT_EQ(Row(12), std::string(80, ' '));
}

TEST_F(OpenAtStartTest, RebuildsBehindItsNotice) {
  WriteFile(kNamesFile, RecordsBytes({Person("ann marie", "Mc Donald", 1), Person(" john", "smith", 2)}));
  SetColor(14, 1);
  Locate(3, 3);
  PrintText("old screen");
  EXPECT_EQ(OpenAtStart(db), Opened::Rebuilt);
  EXPECT_EQ(db.Index, Index({MakeEntry("MC DONALD, ANN MARIE", 1), MakeEntry("SMITH, JOHN", 2)}));
  EXPECT_EQ(Row(12, 29, 50), "INDEXING DATABASE FILE");
  EXPECT_EQ(kelto::test::RowBytes(backend.Shown(), 12, 29, 50), "INDEXING DATABASE FILE");  // not only drawn
  EXPECT_EQ(Colors(12, 29, 50), "15,0");
  EXPECT_EQ(Colors(12, 28, 28), "14,1");
  EXPECT_EQ(Colors(12, 51, 51), "14,1");
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(Colors(3, 1, 80), "14,1");
}

}  // namespace
}  // namespace kelto::addr
