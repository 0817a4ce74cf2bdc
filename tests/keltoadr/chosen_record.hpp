#pragma once
// Tests of the operations that follow the search: the record is chosen as
// the menu chooses it, through SearchRecords, so the chosen record is what
// the operation really gets.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "keltoadr/search.hpp"
#include "database_fixture.hpp"

namespace kelto::keltoadr::test {

using KeyList = std::vector<std::pair<std::string, int>>;
inline const std::string D(1, model::DeletedMark);

class ChosenRecordTest : public keltoadr::test::DatabaseTest {
 protected:
  // Types keys into the search ("smith<Enter><Down><Enter>"), which must end
  // with a record chosen.
  void Choose(const std::string& keys) {
    backend.Type(keys);
    chosen = SearchRecords(db);
    ASSERT_TRUE(chosen);
  }

  std::optional<ChosenRecord> chosen;
};

}  // namespace kelto::keltoadr::test
