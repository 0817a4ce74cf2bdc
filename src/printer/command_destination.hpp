#pragma once
// "|command": each printout piped to a shell command of its own, such as
// lp -o raw, which tells how it went only by its exit status. The command
// leads a process group of its own, so that abandoning the printout ends it
// and whatever it started.

#include <optional>

#include "printer/descriptor_destination.hpp"
#include "system/child_process.hpp"

namespace kelto::printer {

class CommandDestination : public DescriptorDestination {
 public:
  using DescriptorDestination::DescriptorDestination;
  // The command goes after its pipe is closed, as it then sees its input end.
  ~CommandDestination() override { Abandon(); }

  void Open(std::string_view title) override;
  void Write(std::string_view bytes) override;
  void Close() override;  // waits, up to the deadline, for the command's status
  void Abandon() override;

 private:
  [[noreturn]] void ThrowCommandGone();
  // The command's exit status, or nothing when it has none by then.
  std::optional<int> StatusBy(std::chrono::steady_clock::time_point until);

  sys::ChildProcess child_;
};

}  // namespace kelto::printer
