#pragma once
// A node of the board: the rules of the stroke run here, one press at a time.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

class PulsorNode : public engine::ComponentOf<PulsorNode> {
public:
    // The sprite of the node the stroke stands on; empty before the first press of an attempt.
    static inline engine::Ref<engine::SpriteRenderer> currentNode;
    // The sprite of the node the attempt's stroke began at.
    static inline engine::Ref<engine::SpriteRenderer> startNode;

    void pressNode();
    void changeState(int s);
    // Back to state `s` when a move is undone; state 0 eases to `idle`, the node template's own colour.
    void takeBack(int s, engine::Color idle);
    void OnUpdateTween(engine::Color colour);
    int currentState() const { return state; }

protected:
    void onPointerDown() override { pressNode(); }

private:
    void tintTo(engine::Color to);
    int state = 0;  // 1 visited, 2 reached by the last move
};

// The colour a node or link eases to in a state.
engine::Color stateColour(bool link, int state);
// The number in a board object's name: the part after the first "_" as a decimal integer, none otherwise.
std::optional<int> numberInName(const std::string& name);
