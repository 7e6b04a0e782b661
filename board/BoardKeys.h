#pragma once
// The board under the focus keys: one stop among the play screen's controls (the first one the ring comes
// to), whose arrows move the ring among the nodes (board/NodeWays) and whose press takes the ringed node as a
// tap would, by the same rules: before a stroke it starts there, during one it takes the link to it.
#include <optional>

#include "board/NodeWays.h"
#include "engine/GameObject.h"
#include "engine/InputEvent.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "ui/KeyFocus.h"

class BoardKeys : public engine::ComponentOf<BoardKeys, ui::KeyStop> {
public:
    // The board's drawing area, while a press on the board's middle would reach it.
    std::optional<engine::Rect> area() const override;
    // The ringed node; the stroke's current node until an arrow rings another.
    engine::Rect ringRect() const override;
    void onKey(engine::NavKey key) override;
    bool leads() const override { return true; }
    // The node in the ring; none on a board without nodes.
    engine::GameObject* ringed() const;

private:
    struct Nodes {
        nodeways::Board board;
        std::vector<engine::GameObject*> objects;
        std::optional<std::size_t> current;  // the stroke's node
    };
    Nodes nodes() const;
    std::optional<std::size_t> ringedIn(const Nodes& n) const;

    engine::Ref<engine::GameObject> ringed_;
    std::optional<engine::NavKey> lastArrow_;
    engine::Ref<engine::GameObject> began_;  // where the ring was at the first press of the last arrow's run
};
