#pragma once
// The screen steps every label job is built from: the header box, the copies
// prompt, the ruler and line entry, the rows of the label outlines, the
// preview confirmation and the printer-ready screen. Each draws at absolute
// places and leaves the colours as its last piece set them, so the job that
// calls it decides what comes next.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/cp437_literal.hpp"

namespace kelto::keltoprn {

// ESC/P mode lines sent around a printout. The parameter of ESC W is the
// digit character, not the byte 1 or 0.
inline constexpr std::string_view kDoubleWidthOn = "\x1BW1";
inline constexpr std::string_view kDoubleWidthOff = "\x1BW0";
inline constexpr std::string_view kCondensedOn = "\x1B\x0F";
inline constexpr std::string_view kCondensedOff = "\x12";

// Clears the screen in 15 on 1 and draws the header box on rows 1 to 5 with
// the job's title on row 3 and the 2-character maximum blinking on row 4.
void DrawJobHeader(std::string_view title, int titleColumn, std::string_view maximum);

// The copies prompt on row 7. A count above 4 shows the limit on row 9,
// pauses and gives nothing: the caller starts a fresh pass. Every other
// count, 0 and negative ones too, is the result.
std::optional<std::int16_t> AskCopies();

// The ruler on row 9 from column 22 and the captions "TEXT FOR LINE n:",
// then the lines read one by one at column 22 of rows 11, 11 + rowStep, ...
// Each line is kept exactly as typed.
std::vector<std::string> EnterLabelLines(int lineCount, int rowStep, int fieldWidth, std::string_view ruler);

// The four kinds of outline row, each innerWidth + 10 characters: the
// carrier strip between labels, and the top, side and bottom of a label.
enum class OutlineKind { Strip, Top, Side, Bottom };
void DrawLabelOutline(OutlineKind kind, int row, int column, int innerWidth);

// Draws the confirmation box at rows boxRow to boxRow + 4, columns 2 to 24,
// over the preview and reads the answer where the default "Y" stands. False
// only when the answer is "N" or "n".
bool ConfirmPreview(int boxRow, std::string_view middleText);
inline constexpr std::string_view kLabelsWillAppear = "║ LABELS WILL APPEAR. ║"_cp437;

// The printer-ready screen; returns once "C" or "c" is pressed, ignoring
// every other key. A non-empty title is written on row 5 from column 12
// before the box (the printer test's heading).
void WaitForAlignment(std::string_view title = {});

// Runs passes until one is accepted and gives its result. A pass returns
// nothing when it is refused; since its state lives only inside the call, a
// refused pass leaves nothing behind for the next.
template <class Pass>
auto FirstAcceptedPass(Pass pass) {
  for (;;)
    if (auto accepted = pass()) return *accepted;
}

}  // namespace kelto::keltoprn
