#pragma once
// The glow behind the node the stroke stands on: it follows the current node, takes that node's own
// colour (lit blue at the start, green after a move) and breathes slowly so the eye finds the stroke's end.
// Left alone, or with reduced motion chosen, it holds its breath at the full glow.
#include "board/AmbientRest.h"
#include "engine/Component.h"

class CurrentHalo : public engine::ComponentOf<CurrentHalo> {
public:
    float opacity = 0.85f;  // of the node's colour, at the top of a breath

protected:
    void start() override;
    void update() override;

private:
    AmbientRest rest_;
    bool still_ = false;
};
