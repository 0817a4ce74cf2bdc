#pragma once
// The terminal window's size as the display takes it: what the kernel says,
// cut down to the largest size drawn (a window of 65535 x 65535 would make
// ncurses keep three grids of that many cells, and its row counts overflow),
// and the request that asks a terminal to grow to the screen's size.

#include <optional>
#include <string>

namespace kelto::terminal {

struct WindowSize {
  int rows = 0;
  int cols = 0;
};

// Beyond this in either direction the window is drawn as if it were this
// large; the 80 x 25 screen stays at the top left all the same.
inline constexpr int kLargestDrawnSide = 500;

WindowSize Drawn(WindowSize size);
// The size of the terminal on fd, as the kernel has it; nothing when fd is
// no terminal or the size is unknown (0 rows).
std::optional<WindowSize> KernelWindowSize(int fd);
// The window-size request (CSI 8 ; rows ; cols t) for a window at least as
// large as the screen and no smaller than it is now.
std::string GrowRequest(WindowSize now);

}  // namespace kelto::terminal
