#pragma once
// Where a hint's step numbers go: round their node where there is room, smaller where there is not, so that no
// two labels run together ("12,26,35" against "6,36" read as one) and none lies over a link or a node.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "game/LevelReader.h"

namespace engine {
class Engine;
}

namespace hintlabels {

// Sizes in canvas pixels of the labels' world-space canvas (0.01 world units each), largest first.
inline constexpr int kFontSizes[] = {40, 34, 29, 25, 22, 19};

struct Segment {
    engine::Vec2 a, b;
};

struct Board {
    std::vector<engine::Vec2> nodes;  // world positions
    float nodeRadius = 0;             // the node picture's half size
    std::vector<Segment> links;
    float linkHalfWidth = 0;
    float halfViewWidth = 0;  // labels stay inside the view across
};

struct Label {
    int node = 0;  // index into Board::nodes
    std::string text;
};

struct Placement {
    engine::Vec2 offset;  // from the node's centre, world units
    int fontSize = kFontSizes[0];
    engine::Vec2 size;    // the text's room, world units
    bool fits = true;     // false: no place was free, and the label sits above its node over whatever is there
};

// The width and height a label's text takes at a font size, in world units: the game's bold typeface sets its
// digits at 0.70 em and its comma at 0.38 em, and a line is 1.17 em high; a little is added for rounding the
// size to screen pixels.
engine::Vec2 textSize(const std::string& text, int fontSize);

// A place for every label: round its node (24 directions from straight above, close to the node first at any
// size, then up to 1.3 world units further out), the first at the largest size where it overlaps no label placed
// before it, no link and no node, and stays in the view; the longest labels are placed first. A label with no such place anywhere goes
// above its node at the smallest size, marked as not fitting (the level tool refuses such levels).
std::vector<Placement> arrange(const Board& board, const std::vector<Label>& labels);

// Places the hint labels ("Canvas"/"lb_tip" of each node) of the level built on the play screen: the labels with
// a text move round their nodes and take their sizes, reading the board from the built objects.
void placeOnBoard(engine::Engine& engine, const LevelData& level);

}  // namespace hintlabels
