#pragma once
// The database program's colours, each named for what it colours on its
// screens. Two names may share a pair: they stay apart so one screen's look
// can change without another's.

#include "console/color.hpp"
#include "console/shared_look.hpp"

namespace kelto::addr {

// The screen and the title bar, the shadow and the stand-by notice look as
// the label program's do (console/shared_look.hpp).
// Row 25: the key hints, prompts and notices.
inline constexpr ColorPair kStatusLine{Color::White, Color::Red};

// The menu screen, the black area framed in it, and its items (the
// highlighted item in their inverse).
inline constexpr ColorPair kMenuScreen{Color::Yellow, Color::Blue};
inline constexpr ColorPair kMenuFrame{Color::Yellow, Color::Black};
inline constexpr ColorPair kMenuItem{Color::LightGray, Color::Black};

// The title box of each screen that works on a record.
inline constexpr ColorPair kSearchTitle{Color::White, Color::Magenta};
inline constexpr ColorPair kDisplayTitle{Color::White, Color::Magenta};
inline constexpr ColorPair kAddTitle{Color::White, Color::Green};
inline constexpr ColorPair kDeleteTitle{Color::LightRed, Color::Black};
inline constexpr ColorPair kPrintTitle{Color::White, Color::Brown};

// The search's list of names and the name highlighted in it.
inline constexpr ColorPair kList{Color::White, Color::Black};
inline constexpr ColorPair kListHighlight{Color::Red, Color::LightGray};

// The record form with its labels and fields, the question below it, and
// the blue that wipes the question out.
inline constexpr ColorPair kForm{Color::Black, Color::Cyan};
inline constexpr ColorPair kCorrectPrompt{Color::Yellow, Color::Black};
inline constexpr ColorPair kPromptErased{Color::Blue, Color::Blue};

// The notice shown while the index is built, on black.
inline constexpr ColorPair kIndexingNotice{Color::White, Color::Black};
// The text of the notice shown while the label program starts.
inline constexpr ColorPair kStandByText{Color::Black, Color::Cyan};

}  // namespace kelto::addr
