#pragma once
// An address file read for import or labels --from, so that no input can
// hang the command or take all memory: "-" is standard input, a device is
// refused before anything is read, a FIFO is opened without waiting and then
// waited on for a writer, a file past kMaxAddressFileBytes is refused, and
// SIGINT or SIGTERM ends the read (and any wait) with a message instead of
// the command.

#include <cstddef>
#include <string>

namespace kelto::keltoadr::batch {

// An address file of 32767 people is a few MB; this is well past any real
// one and still small enough to hold in memory.
inline constexpr std::size_t kMaxAddressFileBytes = std::size_t{64} << 20;

struct AddressInput {
  std::string bytes;
  std::string problem;       // empty when the file was read
  bool interrupted = false;  // SIGINT or SIGTERM came while it was read
};

// The file at path, or standard input for "-"; its problem in the system's
// words ("No such file or directory") or the command's ("a device, ...").
AddressInput ReadAddressInput(const std::string& path);

}  // namespace kelto::keltoadr::batch
