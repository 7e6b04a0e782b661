#pragma once
// A link of the board: lit once, red when travelled again (which fails the attempt).
#include "engine/Component.h"
#include "engine/Math.h"

class PulsorLink : public engine::ComponentOf<PulsorLink> {
public:
    int state = 0;  // 0 not travelled, 1 lit, 2 failed

    void changeState(int s);
    void OnUpdateTween(engine::Color colour);
};
