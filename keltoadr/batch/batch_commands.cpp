/*
 * Builds the list of batch subcommands by calling one factory per command, so the place of a call
 * in the braces is the place of its entry in the returned vector.
 */
#include "keltoadr/batch/batch_commands.hpp"

#include "keltoadr/batch/add_command.hpp"
#include "keltoadr/batch/add_email_command.hpp"
#include "keltoadr/batch/duplicates_command.hpp"
#include "keltoadr/batch/edit_command.hpp"
#include "keltoadr/batch/export_command.hpp"
#include "keltoadr/batch/import_command.hpp"
#include "keltoadr/batch/list_command.hpp"
#include "keltoadr/batch/merge_command.hpp"
#include "keltoadr/batch/query_command.hpp"
#include "keltoadr/batch/show_command.hpp"
#include "keltoadr/batch/sync_command.hpp"
#if KELTO_LABELS
#include "keltoadr/batch/labels_command.hpp"
#endif

namespace kelto::keltoadr::batch {

std::vector<launch::Subcommand> BatchCommands() {
  // LabelsCommand stands last and is built in only when KELTO_LABELS is set, the same test that
  // guards its header above.
  return {
    ImportCommand(), ExportCommand(), ShowCommand(), EditCommand(), AddCommand(), QueryCommand(), ListCommand(),
        AddEmailCommand(), DuplicatesCommand(), MergeCommand(), SyncCommand(),
#if KELTO_LABELS
        LabelsCommand(),
#endif
  };
}

}  // namespace kelto::keltoadr::batch
