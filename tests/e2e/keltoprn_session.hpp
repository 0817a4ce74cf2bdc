#pragma once
// What the end-to-end tests of keltoprn share: the command that reports how
// the program ended, and waits for the screens every test passes through.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tmux_terminal.hpp"

namespace kelto::e2e {

// A shell command that runs command and then writes "[exit N]" and, each on
// a row of its own, "icanon" and "echo" when those terminal modes are on
// again; the window stays open afterwards.
std::string ReportingExit(const std::string& command);
// keltoprn from the build directory, reported as above.
std::string Keltoprn();

// Waits until the window shows the main menu, every row of it as it must
// read, at the top left and nothing else anywhere in the window.
testing::AssertionResult AtMainMenu(TmuxTerminal& t, std::chrono::milliseconds timeout = 10s);

// Waits until the command has ended with status and the terminal is back in
// its normal modes.
testing::AssertionResult EndedRestored(TmuxTerminal& t, int status);

// Waits for the failure report: "<message> in keltoprn (<operation>)" at
// column 1, an empty row, "Hit any key to return to system".
testing::AssertionResult ShowsFailureReport(TmuxTerminal& t, std::string_view message, std::string_view operation);

// The closing screen's "S  O  F  T  W  A  R  E".
inline constexpr std::string_view kClosingText = "S  O  F  T  W  A  R  E";

}  // namespace kelto::e2e
