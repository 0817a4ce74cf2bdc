/*
 * Builds the batch subcommand list afresh on each call: import, export, then labels only in builds
 * with KELTO_LABELS set.
 */
#include "commands/batch_commands.hpp"

#include "commands/export_command.hpp"
#include "commands/import_command.hpp"
#if KELTO_LABELS
#include "commands/labels_command.hpp"
#endif

namespace kelto::commands {

std::vector<app::Subcommand> BatchCommands() {
  return {
      ImportCommand(),
      ExportCommand(),
#if KELTO_LABELS
      LabelsCommand(),
#endif
  };
}

}  // namespace kelto::commands
