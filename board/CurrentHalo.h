#pragma once
// The glow behind the node the stroke stands on: it follows the current node, takes that node's own
// colour (lit blue at the start, green after a move) and breathes slowly so the eye finds the stroke's end.
// Left alone, or with reduced motion chosen, it holds its breath at the full glow.
#include <optional>

#include "board/AmbientRest.h"
#include "engine/Component.h"
#include "engine/Math.h"

class CurrentHalo : public engine::ComponentOf<CurrentHalo> {
public:
    float opacity = 0.85f;  // of the node's colour, at the top of a breath

    // Settled on a node that has not moved or changed its colour since the last step, it shows the same glow.
    int stepsAtRest() const override;

protected:
    void start() override;
    void update() override;

private:
    // What the last step followed: the node (none when no node was current), where it stood and its colour.
    struct Seen {
        const engine::SpriteRenderer* node = nullptr;
        engine::Vec3 at;
        engine::Color color;
        bool operator==(const Seen&) const = default;
    };
    Seen now() const;
    AmbientRest rest_;
    std::optional<Seen> seen_;
    bool still_ = false;
};
