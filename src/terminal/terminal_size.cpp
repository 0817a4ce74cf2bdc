/*
 * Reads a terminal's size from the kernel, caps each side for drawing and builds the escape
 * sequence asking for a larger window.
 */
#include "terminal/terminal_size.hpp"

#include <algorithm>
#include <sys/ioctl.h>

#include "console/screen.hpp"

namespace kelto::terminal {

WindowSize Drawn(WindowSize size) {
  return {std::min(size.rows, kLargestDrawnSide), std::min(size.cols, kLargestDrawnSide)};
}

std::optional<WindowSize> KernelWindowSize(int fd) {
  struct winsize ws {};
  if (::ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0) return std::nullopt;
  return WindowSize{ws.ws_row, ws.ws_col};
}

std::string GrowRequest(WindowSize now) {
  // Each side is raised separately: 20 rows by 100 columns asks for 25 by 100.
  return "\x1b[8;" + std::to_string(std::max(now.rows, console::Screen::kRows)) + ";" +
         std::to_string(std::max(now.cols, console::Screen::kCols)) + "t";
}

}  // namespace kelto::terminal
