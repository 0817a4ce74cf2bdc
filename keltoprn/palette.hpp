#pragma once
// The label program's colours, each named for what it colours on its
// screens. Two names may share a pair: they stay apart so one screen's look
// can change without another's.

#include "console/color.hpp"
#include "console/shared_look.hpp"

namespace kelto::keltoprn {

// The screen and the title bar, the shadow and the stand-by notice look as
// the database program's do (console/shared_look.hpp); the shell screen is
// black.
inline constexpr console::ColorPair kShellScreen{console::Color::White, console::Color::Black};

// The main menu: the framed list and its prompt.
inline constexpr console::ColorPair kMenuFrame{console::Color::Blue, console::Color::LightCyan};
inline constexpr console::ColorPair kMenuTitle{console::Color::White, console::Color::LightCyan};
inline constexpr console::ColorPair kMenuItem{console::Color::Black, console::Color::LightCyan};
inline constexpr console::ColorPair kMenuKey{console::Color::White, console::Color::LightCyan};
inline constexpr console::ColorPair kMenuPrompt{console::Color::Yellow, console::Color::Red};

// A label job's header box, its title and the maximum that blinks in it.
inline constexpr console::ColorPair kHeaderBox{console::Color::White, console::Color::Green};
inline constexpr console::ColorPair kHeaderTitle{console::Color::Black, console::Color::Green};
inline constexpr console::ColorPair kHeaderMaximum = console::Blinking({console::Color::White, console::Color::Red});
// Where the user types: the entry fields and the default answer.
inline constexpr console::ColorPair kField{console::Color::White, console::Color::Red};
inline constexpr console::ColorPair kRulerCaption{console::Color::LightGray, console::Color::Blue};
inline constexpr console::ColorPair kRuler{console::Color::Black, console::Color::LightGray};
// The blinking "1" of the envelope job's "print 1 address label".
inline constexpr console::ColorPair kLabelCount = console::Blinking({console::Color::LightRed, console::Color::Black});
// The white label stock: the previews and the about box's strip.
inline constexpr console::ColorPair kLabelStock{console::Color::Black, console::Color::White};
// The box over a preview that asks whether it is right.
inline constexpr console::ColorPair kConfirmBox{console::Color::White, console::Color::DarkGray};
// The printer-ready screen's "PRESS 'C' TO START".
inline constexpr console::ColorPair kStartPrompt{console::Color::White, console::Color::Red};

// The about box: the logo on the stock, its captions, and the drawing of
// the computer with its cable and blinking lamp.
inline constexpr console::ColorPair kAboutLogo{console::Color::LightRed, console::Color::White};
inline constexpr console::ColorPair kAboutCaption{console::Color::White, console::Color::LightGray};
inline constexpr console::ColorPair kAboutDrawing{console::Color::Black, console::Color::LightGray};
inline constexpr console::ColorPair kAboutCable{console::Color::Black, console::Color::Blue};
inline constexpr console::ColorPair kAboutLamp =
    console::Blinking({console::Color::LightRed, console::Color::LightGray});

// The text of the notice shown while the database program starts.
inline constexpr console::ColorPair kStandByText{console::Color::Black, console::Color::LightGray};

}  // namespace kelto::keltoprn
