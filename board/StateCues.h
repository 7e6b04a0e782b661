#pragma once
// The colour cues: what tells the board's states apart besides their colours, so a player who does not see
// blue, red and green apart still reads the board. A lit link (each lit strand of a double link) is drawn wider, a failed link dashed with a
// cross at its middle (`showLink`); the current node carries a ring and the start node a dot (`NodeCues`).
// The state colours stay as they are. With the setting off the board looks as it always has.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace engine {
class SpriteRenderer;
}

namespace cues {

// Gives the link whose line is `line` (its "mc") the cues of `state` (0 untravelled, 1 lit, 2 failed), after
// `strandsLit` passes (a double link is still untravelled with one strand lit).
void showLink(engine::GameObject& line, int state, int strandsLit);

}  // namespace cues

// Puts its two children, "ring" and "startDot", on the current node and on the node the stroke began at,
// and hides them where there is none.
class NodeCues : public engine::ComponentOf<NodeCues> {
public:
    // At rest while both marks already stand where update would put them.
    int stepsAtRest() const override;

protected:
    void start() override;
    void update() override;

private:
    bool placed(const char* name, const engine::SpriteRenderer* node) const;
    bool shown_ = true;
};
