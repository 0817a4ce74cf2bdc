#pragma once
// The label program's spine: the about box, the main menu and what its keys
// start, the other-labels question and the closing screen.

#include "console/backend.hpp"

namespace kelto::label {

// Runs keltoprn on the backend until it ends (through the closing screen,
// the failure report or the switch to the database). Returns only where the
// backend's Exit returns, which only a test backend does by throwing.
int RunLabelProgram(Backend& backend);

void ShowAboutBox();
void ShowClosingScreen();

enum class MenuAction { PrinterTest, Standard, DoubleSize, Compressed, Envelope, Shell, Database, Quit, Redraw };
// Draws the main menu, reads one key and says what it asks for.
MenuAction MainMenu();
// Maps a key read at the menu to its action.
MenuAction MenuActionFor(const Key& key);

// True when the user answers "Y" or "y": back to the main menu.
bool AskForOtherLabels();

}  // namespace kelto::label
