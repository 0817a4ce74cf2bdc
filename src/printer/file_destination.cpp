/*
 * Adds O_CREAT to the open, so a missing file is made.
 */
#include "printer/file_destination.hpp"

#include <fcntl.h>

namespace kelto::printer {

void FileDestination::Open(std::string_view) { OpenPath(O_CREAT); }

}  // namespace kelto::printer
