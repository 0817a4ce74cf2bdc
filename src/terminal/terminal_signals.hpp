#pragma once
// The terminal's signals: SIGHUP, SIGTERM and SIGINT ask the program to end,
// SIGWINCH tells of a resize. The handlers only set a flag and wake the key
// wait through a pipe; SIGPIPE is ignored, so a write to a printer command
// that has gone comes back as an error, and SIGXFSZ, so a write past the file
// size limit fails as on a full disk instead of killing the program.

namespace kelto::terminal::signals {

// Installs the handlers (before ncurses starts, so it installs none of its
// own) and makes the wake pipe.
void Install();
// The pipe's end to poll beside the keyboard.
int WakeDescriptor();
// Empties the pipe after a wake.
void Drain();
bool QuitRequested();
// Asks the program to end as a quit signal does (Ctrl-C typed on the raw
// terminal, which sends no SIGINT).
void RequestQuit();
// True once per resize.
bool TakeResize();

}  // namespace kelto::terminal::signals
