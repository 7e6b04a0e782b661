#pragma once
// How the board answers the stroke: a soft tick for the node it starts on, a tone for each freshly lit link
// climbing a scale laid over the level's links, a bright chord for the last one (the win jingle follows),
// and for a failed stroke a low thud and a short shake of the board; once the last link is lit, the glow
// runs along the figure (StrokeGlow). Sounds go through the hub's playSfx, so the effects switch silences
// them. The rules do not wait for any of it.
#include <string>

namespace engine {
class Engine;
class GameObject;
}

namespace strokefeel {

inline constexpr int kScaleNotes = 15;  // tools/soundgen writes "stroke_link_1" (lowest) to "stroke_link_15"
inline constexpr float kShakeSeconds = 0.35f;
inline constexpr float kShakeWorldUnits = 0.12f;  // the widest swing, about 10 canvas pixels

// The tone of the `lit`-th freshly lit link (1-based) of a stroke of `links` links: the first link is the
// scale's lowest note, the last its highest, and a long stroke climbs in smaller steps.
std::string linkTone(int lit, int links);

// `node` is the node object ("node_n") the stroke starts on, or reached over a fresh link.
void started(engine::GameObject& node);
// `linksLeft` after this link: 0 is the last link.
void linkLit(engine::GameObject& node, int links, int linksLeft);
// Shakes the board ("chessboard" and "container"), plays the thud and words the line under the board
// ("lb_fail") for why: a link drawn already, or a one-way link taken `againstArrow`.
void failed(engine::Engine& e, bool againstArrow);

}  // namespace strokefeel
