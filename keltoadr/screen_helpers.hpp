#pragma once
// The small drawing and waiting helpers every screen of the database program
// is built from. They work only through the console operations and leave
// the colours and the cursor as stated for each; callers set their own
// afterwards.

#include <string>
#include <string_view>

#include "console/color.hpp"
#include "console/place.hpp"

namespace kelto::keltoadr {

// "Y" or "N" after AskYesNo; empty until the first answer.
extern std::string YesNoAnswer;

// The title bar in rows 1-4, columns 21-60, with its shadow; on a screen the
// caller has cleared to blue. Colours left at 15 on 4.
void DrawHeading();
// A single-line box around text from place in colors, with a shadow one
// column right and one row below. Colours left at 0 on 1.
void DrawTitleBox(console::Place place, console::ColorPair colors, std::string_view text);
// Fills the rows from topLeft to bottomRight, up to the column before
// bottomRight's, with spaces in the current colours (bottomRight's column is
// left as it is); FrameStyle::Double adds a double-line frame over all the
// columns. The cursor is left hidden.
enum class FrameStyle { Blank, Double };
void DrawFrame(console::Place topLeft, console::Place bottomRight, FrameStyle style);
// The same two in numbers, fg and bg 0-15 and style 1 for Double, for
// callers that hold the numbers.
void DrawTitleBox(int row, int column, int fg, int bg, std::string_view text);
void DrawFrame(int top, int bottom, int left, int right, int style);
// text at column (80 - length) / 2 of row, in the current colours; the
// cursor is left behind it.
void CenterText(int row, std::string_view text);
// Row 25 blanked in 15 on 4; colours left at 15 on 4.
void ClearStatusLine();
// Returns after any key, extended keys included; the key is discarded.
void WaitAnyKey();
// A notice the user must see before going on: row 25 blanked in 15 on 4 with
// text centred on it as by CenterText, the cursor hidden, the bell, then
// WaitAnyKey. Colours left at 15 on 4.
void ShowStatusNotice(std::string_view text);
// Waits for Y, y, N or n, ignoring every other key without a sound; stores
// the answer in upper case in YesNoAnswer and returns it.
const std::string& AskYesNo();

}  // namespace kelto::keltoadr
