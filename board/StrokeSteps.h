#pragma once
// The stroke's moves in the order they were made, each with what it changed, so the relaxed game's Undo can
// take them back one at a time: a move lit a link and moved the current node on; a failed move turned a link
// red and left the stroke where it was; the first press began the stroke on a node. Undoing them leaves the
// board as it stood before each, by the same rules.
#include <vector>

#include "engine/Ref.h"

namespace engine {
class Engine;
}
class PulsorNode;
class PulsorLink;

class StrokeSteps {
public:
    // The stroke begins on `node`, which was in `nodeWas`; any earlier stroke's steps are forgotten.
    static void began(PulsorNode& node, int nodeWas);
    // The stroke left `from` over `link` for `to`; each as it was before.
    static void moved(PulsorNode& from, int fromWas, PulsorLink& link, PulsorNode& to, int toWas);
    // The stroke failed on `link`, as it was before.
    static void failed(PulsorLink& link);
    // Takes back the last step; false when there is none to take back (or the level is won or locked).
    static bool undo(engine::Engine& e);
    static bool empty() { return steps_.empty(); }
    static void clear() { steps_.clear(); }

private:
    struct Step {
        engine::Ref<PulsorNode> to;  // where the step left the stroke; for a failure, none
        int toWas = 0;
        engine::Ref<PulsorNode> from;  // where it came from; for the first press, none
        int fromWas = 0;
        engine::Ref<PulsorLink> link;  // travelled or failed
        int linkWas = 0;
        int strandsWas = 0;
    };
    static inline std::vector<Step> steps_;
};
