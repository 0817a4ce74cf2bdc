#pragma once
// keltoadr merge KEEP OTHER [--dry-run] and keltoadr merge --undo: two
// contacts of one person made one (keltoadr/batch/merge_change.hpp), and
// the last merge put back.

#include <istream>
#include <ostream>

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand MergeCommand();

// The command's work; chooser is where one of several records a name
// matches is chosen, as keltoadr edit chooses (nullptr: none is).
int RunMerge(const launch::Arguments& arguments, std::ostream& out, std::ostream& err, std::istream* chooser);

}  // namespace kelto::keltoadr::batch
