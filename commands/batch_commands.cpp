#include "commands/batch_commands.hpp"

#include "commands/export_command.hpp"
#include "commands/import_command.hpp"
#include "commands/labels_command.hpp"

namespace kelto::commands {

std::vector<app::Subcommand> BatchCommands() {
  return {
      ImportCommand(),
      ExportCommand(),
      LabelsCommand(),
  };
}

}  // namespace kelto::commands
