#pragma once
// The PC's 16 colours on a terminal: the PC numbers them blue, green, red
// (bits 0, 1, 2), the terminal red, green, blue, so red and blue swap; the
// intensity bit (8) stays. Every cell is drawn in a colour pair of its own
// foreground and background.

namespace kelto::terminal {

constexpr int TerminalColor(int pc) { return (pc & 0b1010) | ((pc & 1) << 2) | ((pc & 4) >> 2); }

// The pair of a foreground (0-15, or 0-7 on terminals without bright
// colours) on a background (0-7). Pair 0 stays the terminal's default.
constexpr int ColorPair(int fg, int bg) { return 1 + fg * 8 + bg; }

}  // namespace kelto::terminal
