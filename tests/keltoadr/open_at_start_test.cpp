/*
 * Runs OpenAtStart down two paths: an empty database or a usable index loads without a notice,
 * while names stored without an index file lead to a rebuild behind a notice on a cleared screen.
 */
#include "keltoadr/open_at_start.hpp"

#include <gtest/gtest.h>

#include "model/work_dir.hpp"
#include "support/console_fixture.hpp"

namespace kelto::keltoadr {
namespace {

using model::test::Person;
using model::test::RecordsBytes;
using model::test::WriteFile;

class OpenAtStartTest : public kelto::test::ConsoleTest {
 protected:
  model::test::WorkDir dir;
  // Destroyed before dir, because members go in reverse order of declaration.
  model::DatabaseFiles db;
};

TEST_F(OpenAtStartTest, ShowsNoNoticeWhenTheIndexLoads) {
  EXPECT_EQ(OpenAtStart(db), model::Opened::Loaded);  // an empty database
  EXPECT_EQ(Row(12), std::string(80, ' '));
  WriteFile(model::kNamesFile, RecordsBytes({Person("Al", "Brown", 1)}));
  WriteFile(model::kIndexFile, "\"BROWN, AL\",1\r\n");
  EXPECT_EQ(OpenAtStart(db), model::Opened::Loaded);
  EXPECT_EQ(Row(12), std::string(80, ' '));
}

TEST_F(OpenAtStartTest, RebuildsBehindItsNotice) {
  // No index file is written, which forces the rebuild. Its keys are upper case and drop the
  // leading blank, so " john" gives SMITH, JOHN.
  WriteFile(model::kNamesFile, RecordsBytes({Person("ann marie", "Mc Donald", 1), Person(" john", "smith", 2)}));
  console::SetColor(14, 1);
  console::Locate(3, 3);
  console::PrintText("old screen");
  EXPECT_EQ(OpenAtStart(db), model::Opened::Rebuilt);
  EXPECT_EQ(db.Index, model::Index({model::MakeEntry("MC DONALD, ANN MARIE", 1), model::MakeEntry("SMITH, JOHN", 2)}));
  EXPECT_EQ(Row(12, 29, 50), "INDEXING DATABASE FILE");
  EXPECT_EQ(kelto::test::RowBytes(backend.Shown(), 12, 29, 50), "INDEXING DATABASE FILE");  // not only drawn
  EXPECT_EQ(Colors(12, 29, 50), "15,0");
  // The notice's 22 characters fill columns 29 to 50, and its colours must not spill into the
  // cells on either side.
  EXPECT_EQ(Colors(12, 28, 28), "14,1");
  EXPECT_EQ(Colors(12, 51, 51), "14,1");
  EXPECT_EQ(Row(3), std::string(80, ' '));
  EXPECT_EQ(Colors(3, 1, 80), "14,1");
}

}  // namespace
}  // namespace kelto::keltoadr
