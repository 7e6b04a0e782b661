#pragma once
// The game's look in one place: sizes in world units, colours, drawing order.
#include "engine/Math.h"

namespace scenes::look {

// The world camera shows 8.64 x 15.36 units on the 720 x 1280 reference canvas (83.3 px a unit).
inline constexpr float kCameraHalfHeight = 7.68f;
inline constexpr float kViewWidth = 8.64f;

// The board: 8.4 x 8.0 units, that is 560 x 533.3 level units.
inline constexpr float kBoardWidth = 8.4f;
inline constexpr float kBoardHeight = 8.0f;
inline constexpr float kBoardCentreY = 0.3f;

inline constexpr float kNodeSize = 0.72f;
inline constexpr float kNodePressRadius = 0.55f;  // about a fingertip on a phone
inline constexpr float kLineThickness = 0.16f;
inline constexpr float kBandThickness = 0.12f;

inline constexpr engine::Color kBackground{0.06f, 0.09f, 0.14f, 1};
inline constexpr engine::Color kNodeIdle{0.86f, 0.89f, 0.95f, 1};
inline constexpr engine::Color kLinkIdle{0.42f, 0.47f, 0.58f, 1};
inline constexpr engine::Color kBand{0.85f, 0.95f, 1.0f, 0.7f};
inline constexpr engine::Color kHintText{1.0f, 0.86f, 0.35f, 1};

inline constexpr int kOrderBackground = -20;
inline constexpr int kOrderBoard = -10;
inline constexpr int kOrderLink = 1;
inline constexpr int kOrderBand = 2;
inline constexpr int kOrderNode = 3;

}  // namespace scenes::look
