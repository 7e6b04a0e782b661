/*
 * Runs the stroke: each press either starts it, moves it over one link, fails the attempt or is
 * ignored. The node stood on is shared by all nodes through the static currentNode, and links are
 * found by name from the two nodes' numbers. A good move goes to StrokeSteps, the link, both
 * nodes, the count of passes left in GameData and the sound, in that order, and the win is checked
 * last.
 */
#include "board/PulsorNode.h"

#include <charconv>
#include <optional>
#include <string>

#include "board/MainScript.h"
#include "board/PulsorLink.h"
#include "board/StrokeFeel.h"
#include "board/StrokeSteps.h"
#include "engine/Bind.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "ui/Tints.h"

engine::Color stateColour(bool link, int state) {
    // Any state but 1 gets the failed or current colour, 0 included, so the idle colour has to
    // come from the caller, as in takeBack.
    if (state == 1) return tints::visited;
    return link ? tints::failed : tints::current;
}

std::optional<int> numberInName(const std::string& name) {
    const auto underscore = name.find('_');
    if (underscore == std::string::npos) return std::nullopt;
    const auto end = name.find('_', underscore + 1);
    const std::string part = name.substr(underscore + 1, end == std::string::npos ? std::string::npos : end - underscore - 1);
    int value = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The whole part must be digits: "linkLine_3_7" gives 3, while "node_12b" gives none rather
    // than 12.
    if (part.empty() || ec != std::errc() || ptr != part.data() + part.size()) return std::nullopt;
    return value;
}

void PulsorNode::pressNode() {
    GameData& data = GameData::getInstance();
    if (data.isLock || data.isfail) return;
    // Once the time is up a stroke still under the finger (the drag line presses through the panels) must not
    // win the level behind the sliding game-over panel.
    if (const MainScript* main = data.main.get(); main && main->timeIsUp()) return;
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* current = currentNode.get();
    // A repeated press on the node the stroke stands on is no move, so it can neither fail nor
    // count.
    if (current && current == sprite) return;
    engine::GameObject* node = gameObject().parent();
    if (!current) {
        StrokeSteps::began(*this, state);
        changeState(1);
        currentNode = engine::Ref<engine::SpriteRenderer>(sprite);
        startNode = currentNode;
        if (node) strokefeel::started(*node);
        return;
    }
    engine::GameObject* previous = current->gameObject().parent();
    const auto a = node ? numberInName(node->name()) : std::nullopt;
    const auto b = previous ? numberInName(previous->name()) : std::nullopt;
    engine::GameObject* link = nullptr;
    // The smaller number comes first in a link's name, so going from 7 to 3 or from 3 to 7 finds
    // the same "linkLine_3_7".
    if (a && b)
        link = engine().find("linkLine_" + std::to_string(std::min(*a, *b)) + "_" + std::to_string(std::max(*a, *b)));
    else
        engine::log::write("node: cannot read a node number from \"" + (node ? node->name() : "") + "\" or \"" +
                           (previous ? previous->name() : "") + "\"");
    // Two nodes without a link between them do not fail the attempt: only FailLink is set, and the
    // stroke stays where it was.
    if (!link) {
        data.FailLink = true;
        return;
    }
    data.FailLink = false;
    auto* rule = link->getComponentInChildren<PulsorLink>();
    if (!rule) {
        engine::log::write("node: " + link->name() + " has no link rules; press ignored");
        return;
    }
    // A lit link, or a one-way link against its arrow: the attempt fails.
    if (!rule->mayTravelFrom(*b)) {
        // Read before changeState(2) below overwrites the state; afterwards the two kinds of
        // failure could not be told apart.
        const bool againstArrow = rule->state == 0;  // still dark: a one-way link taken the wrong way
        StrokeSteps::failed(*rule);
        rule->changeState(2);
        strokefeel::failed(engine(), againstArrow);
        return;
    }
    auto* previousRule = current->gameObject().getComponent<PulsorNode>();
    // Called before anything changes, so the states passed on are those from before the move.
    if (previousRule) StrokeSteps::moved(*previousRule, previousRule->state, *rule, *this, state);
    rule->travel();
    changeState(2);
    if (previousRule) previousRule->changeState(1);
    currentNode = engine::Ref<engine::SpriteRenderer>(sprite);
    // Counts passes, not links: a double link takes two off. With an answer path of 5 nodes there
    // are 4 passes, and the first leaves 3.
    data.nLink = data.nLink - 1;
    // The stroke's length is the answer path's, as nLink's count is.
    if (const MainScript* main = data.main.get(); main && node)
        strokefeel::linkLit(*node, static_cast<int>(main->lvAnswerData.size()) - 1, data.nLink);
    if (data.nLink == 0) {
        engine::log::write("win");
        if (MainScript* main = data.main.get()) main->gameWin();
    }
}

void PulsorNode::changeState(int s) {
    state = s;
    tintTo(stateColour(false, s));
}

void PulsorNode::takeBack(int s, engine::Color idle) {
    state = s;
    tintTo(s == 0 ? idle : stateColour(false, s));
}

void PulsorNode::tintTo(engine::Color to) {
    // Fading from the colour shown now avoids a jump when an earlier fade has not finished.
    auto* sprite = gameObject().getComponent<engine::SpriteRenderer>();
    const engine::Color from = sprite ? sprite->color : engine::Color{};
    engine().tweens().color(gameObject(), from, to, 0.3f).onUpdateColor(engine::bindTo(*this, &PulsorNode::OnUpdateTween));
}

void PulsorNode::OnUpdateTween(engine::Color colour) {
    if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->color = colour;
}
