#pragma once
// The database program's colours, each named for what it colours on its
// screens. Two names may share a pair: they stay apart so one screen's look
// can change without another's.

#include "console/color.hpp"
#include "console/shared_look.hpp"

namespace kelto::keltoadr {

// The screen and the title bar, the shadow and the stand-by notice look as
// the label program's do (console/shared_look.hpp).
// Row 25: the key hints, prompts and notices.
inline constexpr console::ColorPair kStatusLine{console::Color::White, console::Color::Red};

// The menu screen, the black area framed in it, and its items (the
// highlighted item in their inverse).
inline constexpr console::ColorPair kMenuScreen{console::Color::Yellow, console::Color::Blue};
inline constexpr console::ColorPair kMenuFrame{console::Color::Yellow, console::Color::Black};
inline constexpr console::ColorPair kMenuItem{console::Color::LightGray, console::Color::Black};

// The title box of each screen that works on a record.
inline constexpr console::ColorPair kSearchTitle{console::Color::White, console::Color::Magenta};
inline constexpr console::ColorPair kDisplayTitle{console::Color::White, console::Color::Magenta};
inline constexpr console::ColorPair kAddTitle{console::Color::White, console::Color::Green};
inline constexpr console::ColorPair kDeleteTitle{console::Color::LightRed, console::Color::Black};
inline constexpr console::ColorPair kPrintTitle{console::Color::White, console::Color::Brown};

// The search's list of names and the name highlighted in it.
inline constexpr console::ColorPair kList{console::Color::White, console::Color::Black};
inline constexpr console::ColorPair kListHighlight{console::Color::Red, console::Color::LightGray};

// The record form with its labels and fields, the question below it, and
// the blue that wipes the question out.
inline constexpr console::ColorPair kForm{console::Color::Black, console::Color::Cyan};
inline constexpr console::ColorPair kCorrectPrompt{console::Color::Yellow, console::Color::Black};
inline constexpr console::ColorPair kPromptErased{console::Color::Blue, console::Color::Blue};

// The notice shown while the index is built, on black.
inline constexpr console::ColorPair kIndexingNotice{console::Color::White, console::Color::Black};
// The text of the notice shown while the label program starts.
inline constexpr console::ColorPair kStandByText{console::Color::Black, console::Color::Cyan};

}  // namespace kelto::keltoadr
