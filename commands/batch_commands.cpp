#include "commands/batch_commands.hpp"

#include "commands/labels_command.hpp"

namespace kelto::commands {

std::vector<app::Subcommand> BatchCommands() { return {LabelsCommand()}; }

}  // namespace kelto::commands
