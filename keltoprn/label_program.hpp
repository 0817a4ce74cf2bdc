#pragma once
// The label program's spine: the about box, the main menu and what its keys
// start, the other-labels question and the closing screen.

#include "console/keys.hpp"

namespace kelto::keltoprn {

// The name the console is bound under (failure reports give it).
inline constexpr const char* kProgramName = "keltoprn";

// Runs keltoprn on the bound console until it ends (through the closing
// screen, the failure report or the switch to the database). Returns only
// where the processes' Exit returns, which only a test's does by throwing.
int RunLabelProgram();

void ShowAboutBox();
void ShowClosingScreen();

enum class MenuAction { PrinterTest, Standard, DoubleSize, Compressed, Envelope, Shell, Database, Quit, Redraw };
// Draws the main menu, reads one key and says what it asks for.
MenuAction MainMenu();
// Maps a key read at the menu to its action.
MenuAction MenuActionFor(const console::Key& key);

// True when the user answers "Y" or "y": back to the main menu.
bool AskForOtherLabels();

}  // namespace kelto::keltoprn
