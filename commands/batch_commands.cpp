#include "commands/batch_commands.hpp"

#include "commands/labels_command.hpp"

namespace kelto::cmd {

std::vector<app::Subcommand> BatchCommands() { return {LabelsCommand()}; }

}  // namespace kelto::cmd
