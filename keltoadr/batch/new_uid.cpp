/*
 * Makes a random UID from the system's random device, or throws rather than give one made of fewer
 * bytes.
 */
#include "keltoadr/batch/new_uid.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <array>

#include "system/failure.hpp"
#include "text/hex.hpp"

namespace kelto::keltoadr::batch {

std::string NewUid(std::string_view who) {
  std::array<char, 16> bytes{};
  const int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  // A short read counts as a failure too.
  const bool read = fd >= 0 && ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  if (fd >= 0) ::close(fd);
  if (!read) throw sys::Failure("no random bytes for a new UID", std::string(who));
  std::string uid;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes go before bytes 4, 6, 8 and 10, so the groups are 4, 2, 2, 2 and 6 bytes: 8-4-4-4-12
    // digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) uid += '-';
    text::AppendHex(uid, std::string_view(&bytes[i], 1));
  }
  return uid;
}

}  // namespace kelto::keltoadr::batch
