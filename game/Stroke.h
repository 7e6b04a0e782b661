#pragma once
// Finding one stroke through a figure, as the play screen's rules have it: every plain link once either way,
// every one-way link once from its first node, every double link twice. The answer path of a decoded or
// generated figure comes from here, and with it the play screen's hints.
#include <optional>
#include <vector>

#include "game/Figure.h"

// A stroke as the 0-based nodes it visits, or none when no single stroke draws the figure. Figures without
// one-way links are solved directly; with them the search is bounded, and a figure it cannot settle within
// the bound counts as not drawable (far beyond any figure a player meets).
std::optional<std::vector<int>> findStroke(const Figure& figure);
// A stroke that starts on node `start` (0-based), or none when no stroke from there draws the figure (within the
// same bound). The level tool asks this of every node to learn where a stroke can start.
std::optional<std::vector<int>> findStrokeFrom(const Figure& figure, int start);
