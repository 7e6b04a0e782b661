#pragma once
// The game's look in one place: sizes in world units, colours, drawing order.
#include "board/Tints.h"
#include "engine/Math.h"

namespace scenes::look {

// The world camera shows 8.64 x 15.36 units on the 720 x 1280 reference canvas (83.3 px a unit).
inline constexpr float kCameraHalfHeight = 7.68f;
inline constexpr float kViewWidth = 8.64f;

// The board: 8.4 x 8.0 units, that is 560 x 533.3 level units. Its top edge sits under the two rows of
// controls (400 canvas px above the centre); the first level's instructions and the banner share the rest.
inline constexpr float kBoardWidth = 8.4f;
inline constexpr float kBoardHeight = 8.0f;
inline constexpr float kBoardCentreY = 0.8f;

inline constexpr float kNodeSize = 0.72f;
inline constexpr float kNodePressRadius = 0.55f;  // about a fingertip on a phone
inline constexpr float kLineThickness = 0.16f;
inline constexpr float kBandThickness = 0.15f;
inline constexpr float kHaloSize = 1.25f;

inline constexpr engine::Color kBackground{0.06f, 0.09f, 0.14f, 1};
inline constexpr engine::Color kNodeIdle{0.86f, 0.89f, 0.95f, 1};
// Unlit links stay quiet so that lit ones and the band read at a glance.
inline constexpr engine::Color kLinkIdle{0.33f, 0.39f, 0.50f, 1};
inline constexpr engine::Color kBand{0.92f, 0.98f, 1.0f, 0.95f};
inline constexpr engine::Color kLight{0.55f, 0.80f, 1.0f, 0.3f};
inline constexpr engine::Color kHintText{1.0f, 0.86f, 0.35f, 1};

inline constexpr int kOrderBackground = -20;
inline constexpr int kOrderLights = -15;
inline constexpr int kOrderBoard = -10;
inline constexpr int kOrderLink = 1;
inline constexpr int kOrderBand = 2;
inline constexpr int kOrderHalo = 2;
inline constexpr int kOrderNode = 3;

// The controls' colours: slate for quiet buttons, the lit blue for the one that leads on, amber for hints.
inline constexpr engine::Color kText{0.93f, 0.95f, 0.98f, 1};
inline constexpr engine::Color kMuted{0.60f, 0.68f, 0.78f, 1};
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.31f, 1};
inline constexpr engine::Color kButtonQuiet{0.20f, 0.28f, 0.40f, 1};
inline constexpr engine::Color kButtonLead = tints::visited;
inline constexpr engine::Color kButtonHint{0.96f, 0.68f, 0.22f, 1};
inline constexpr engine::Color kDim{0.02f, 0.03f, 0.06f, 0.62f};
inline constexpr engine::Color kFail{1.0f, 0.58f, 0.52f, 1};  // the failed stroke's line, a light red

}  // namespace scenes::look
