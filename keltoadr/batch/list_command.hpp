#pragma once
// keltoadr list [--match NAME] [--format F] [--fields F,...] [WORDS...]:
// every contact the name (the search's rule on the record's key) and the
// words (the query's rule) choose, as text, TSV, CSV, JSON or vCards.

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand ListCommand();

}  // namespace kelto::keltoadr::batch
