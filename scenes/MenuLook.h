#pragma once
// The menus' look in one place: colours and the sizes the screens share, in canvas pixels.
#include "board/Tints.h"
#include "engine/Math.h"

namespace scenes::menu_look {

inline constexpr engine::Color kAccent = tints::visited;           // the lit-link blue: the main action
inline constexpr engine::Color kSlate{0.18f, 0.26f, 0.38f, 1};     // secondary buttons
inline constexpr engine::Color kSlateDark{0.11f, 0.16f, 0.25f, 1};  // a switch that is off
inline constexpr engine::Color kText{0.93f, 0.95f, 0.98f, 1};
inline constexpr engine::Color kMuted{0.59f, 0.67f, 0.78f, 1};
inline constexpr engine::Color kGold{1.0f, 0.8f, 0.31f, 1};
inline constexpr engine::Color kDot{0.85f, 0.92f, 1.0f, 1};
inline constexpr engine::Color kSolved{0.45f, 0.90f, 0.55f, 1};  // the check mark of a level won without a star
inline constexpr engine::Color kShade{0, 0, 0, 0.72f};  // over the screen behind a dialog

// The layer of the dialogs over a screen, the leaderboard page's: above the banner (40) and the rate dialog (70).
inline constexpr int kDialogLayer = 80;

inline constexpr float kButtonBorder = 40;  // nine-slice border of the "button" sprite
inline constexpr float kPanelBorder = 64;   // and of "panel"

}  // namespace scenes::menu_look
