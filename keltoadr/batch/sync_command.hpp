#pragma once
// keltoadr sync [--url URL --user NAME] [--prefer local] [--dry-run]
// [--cacert FILE], keltoadr sync --list URL: the two-way sync of the
// address file with the address book of the configuration's [sync]
// section (keltoadr/batch/sync_run.hpp), or the address books of an
// account listed.

#include <ostream>

#include "launch/command_line.hpp"

namespace kelto::keltoadr::batch {

launch::Subcommand SyncCommand();

int RunSyncCommand(const launch::Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace kelto::keltoadr::batch
