#pragma once
// The message the user is shown for a failed system call. The same errno
// reads differently by what the call was for: ENOSPC is "Disk full" for a
// file and "Out of paper" for a printer.

#include <string>

namespace kelto::sys {

enum class ErrnoUse {
  File,          // the database's files
  Printer,       // the printer's device, file or command
  ProgramStart,  // the program the menu starts in place of this one
};

// The message for err in use; each use has one for the errno it does not name.
std::string ErrnoMessage(ErrnoUse use, int err);

}  // namespace kelto::sys
