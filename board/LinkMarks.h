#pragma once
// What a link's kind asks of the stroke, drawn over its line and handed to its rules: two strands side by side
// for a double link, arrowheads pointing the way for a one-way link. A plain link is left as it was built.
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "game/LevelReader.h"

// A double link's strands: each this share of the line's thickness, their centres this many thicknesses apart,
// so the dark gap between them reads at a glance.
inline constexpr float kStrandShare = 0.6f;
inline constexpr float kStrandSpacing = 1.6f;

// `link` is the link object just built, its line "mc" stretched and turned from `from` to `to` (world positions
// of the link's first and second node).
void markLink(engine::GameObject& link, const LevelLink& data, engine::Vec3 from, engine::Vec3 to);
