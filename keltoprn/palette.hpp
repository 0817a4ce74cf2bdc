#pragma once
// The label program's colours, each named for what it colours on its
// screens. Two names may share a pair: they stay apart so one screen's look
// can change without another's.

#include "console/color.hpp"
#include "console/shared_look.hpp"

namespace kelto::label {

// The screen and the title bar, the shadow and the stand-by notice look as
// the database program's do (console/shared_look.hpp); the shell screen is
// black.
inline constexpr ColorPair kShellScreen{Color::White, Color::Black};

// The main menu: the framed list and its prompt.
inline constexpr ColorPair kMenuFrame{Color::Blue, Color::LightCyan};
inline constexpr ColorPair kMenuTitle{Color::White, Color::LightCyan};
inline constexpr ColorPair kMenuItem{Color::Black, Color::LightCyan};
inline constexpr ColorPair kMenuKey{Color::White, Color::LightCyan};
inline constexpr ColorPair kMenuPrompt{Color::Yellow, Color::Red};

// A label job's header box, its title and the maximum that blinks in it.
inline constexpr ColorPair kHeaderBox{Color::White, Color::Green};
inline constexpr ColorPair kHeaderTitle{Color::Black, Color::Green};
inline constexpr ColorPair kHeaderMaximum = Blinking({Color::White, Color::Red});
// Where the user types: the entry fields and the default answer.
inline constexpr ColorPair kField{Color::White, Color::Red};
inline constexpr ColorPair kRulerCaption{Color::LightGray, Color::Blue};
inline constexpr ColorPair kRuler{Color::Black, Color::LightGray};
// The blinking "1" of the envelope job's "print 1 address label".
inline constexpr ColorPair kLabelCount = Blinking({Color::LightRed, Color::Black});
// The white label stock: the previews and the about box's strip.
inline constexpr ColorPair kLabelStock{Color::Black, Color::White};
// The box over a preview that asks whether it is right.
inline constexpr ColorPair kConfirmBox{Color::White, Color::DarkGray};
// The printer-ready screen's "PRESS 'C' TO START".
inline constexpr ColorPair kStartPrompt{Color::White, Color::Red};

// The about box: the logo on the stock, its captions, and the drawing of
// the computer with its cable and blinking lamp.
inline constexpr ColorPair kAboutLogo{Color::LightRed, Color::White};
inline constexpr ColorPair kAboutCaption{Color::White, Color::LightGray};
inline constexpr ColorPair kAboutDrawing{Color::Black, Color::LightGray};
inline constexpr ColorPair kAboutCable{Color::Black, Color::Blue};
inline constexpr ColorPair kAboutLamp = Blinking({Color::LightRed, Color::LightGray});

// The text of the notice shown while the database program starts.
inline constexpr ColorPair kStandByText{Color::Black, Color::LightGray};

}  // namespace kelto::label
