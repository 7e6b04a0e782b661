#pragma once
// While the win panel slides in, a glow runs along the lit figure in the order the stroke drew it: from the
// stroke's first node over every lit link to its last, within the panel's one-second slide (which does not
// wait for it). It lives on the board's "container", so it moves with the board, and goes at the end.
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

class StrokeGlow : public engine::ComponentOf<StrokeGlow> {
public:
    static constexpr float kSeconds = 0.8f;
    static constexpr float kSize = 1.1f;  // world units: a little wider than a node's halo

    // The stroke's nodes as it reaches them ("node_n", children of the container); `begin` starts a new one.
    void begin(engine::GameObject& first);
    void reached(engine::GameObject& node);
    // Forgets the last node reached: the move to it was undone.
    void back() {
        if (!path_.empty()) path_.pop_back();
    }
    // Sends the glow along the stroke.
    void run();
    // The point `along` (0 to 1) of the way, in the container's space: the way is measured by its length.
    engine::Vec3 pointAt(float along) const;
    size_t steps() const { return path_.size(); }
    // The node the stroke began on, while it is on the board.
    const engine::GameObject* firstNode() const { return path_.empty() ? nullptr : path_.front().get(); }

private:
    std::vector<engine::Ref<engine::GameObject>> path_;
    engine::Ref<engine::GameObject> glow_;
};
