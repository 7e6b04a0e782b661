#pragma once
// The order the game is drawn in, bottom up, in one table: every canvas takes its `sortOrder` from here
// and every world sprite its `sortingOrder`. The world's sprites all draw before the first canvas; the
// engine's notices draw after the last, so nothing can stand above them, and nothing of the game stands
// above the fade.
namespace ui {

struct Layers {
    // The world behind the play screen's controls (sprites).
    static constexpr int background = -20;  // the night picture
    static constexpr int lights = -15;      // the lights drifting over it
    static constexpr int board = -10;       // the board's picture; its pieces lie on it:
    static constexpr int links = 1;
    static constexpr int band = 2;  // the rubber band from the current node to the pointer
    static constexpr int halo = 2;  // the current node's halo
    static constexpr int nodes = 3;
    static constexpr int nodeOutlines = 4;  // high contrast's rim round each node
    static constexpr int linkCues = 2;  // the colour cues on links: under the nodes
    static constexpr int nodeCues = 4;  // and on nodes
    static constexpr int glow = 4;  // the win's glow running along the figure

    // Canvases.
    static constexpr int boardLabels = -1;  // the hint numbers over the nodes (a canvas in the world)
    static constexpr int hud = 0;           // a screen's own controls
    static constexpr int panels = 10;       // the play screen's sliding panels
    static constexpr int banner = 40;       // the house banner, over the panels' dimmed backdrop
    static constexpr int dialogs = 80;      // the shop, the leaderboard page, the rate dialog
    static constexpr int adCard = 90;       // the house interstitial, over any dialog
    static constexpr int fade = 100;        // the screens' fade mask, over everything the game draws
};

}  // namespace ui
