#include "board/StartLesson.h"

#include <algorithm>

#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "board/StrokeGlow.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Sprite.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "services/Localization.h"

std::vector<std::string> StartLesson::oddNodesToTeach() {
    const GameData& data = GameData::getInstance();
    const MainScript* main = data.main.get();
    if (!main || data.cLevel < 0 || data.cLevel >= kLessonLevels) return {};
    const LevelData& level = main->levelData;
    std::vector<int> degree(level.nodes.size(), 0);
    for (const LevelLink& l : level.links)
        if (l.buildable) ++degree[static_cast<std::size_t>(*l.fromNode)], ++degree[static_cast<std::size_t>(*l.toNode)];
    std::vector<std::string> odd;
    for (std::size_t i = 0; i < degree.size(); ++i)
        if (degree[i] % 2) odd.push_back(level.nodes[i].name);
    return odd.size() == 2 ? odd : std::vector<std::string>{};
}

void StartLesson::update() {
    const GameData& data = GameData::getInstance();
    if (data.cLevel != level_) {
        level_ = data.cLevel;
        teaching_ = false;
    }
    // A rebuilt board (a retry) has no current node: a new attempt.
    if (!PulsorNode::currentNode.get()) failed_ = false;
    if (data.isfail && !failed_) {
        failed_ = true;
        const std::vector<std::string> odd = oddNodesToTeach();
        const std::string start = strokeStart();
        if (!odd.empty() && !start.empty() && std::find(odd.begin(), odd.end(), start) == odd.end()) teaching_ = true;
    }
    if (teaching_) ring(oddNodesToTeach());
}

int StartLesson::stepsAtRest() const {
    const GameData& data = GameData::getInstance();
    if (data.cLevel != level_) return 0;
    if (failed_ ? !PulsorNode::currentNode.get() : data.isfail) return 0;
    if (teaching_)
        for (const std::string& name : oddNodesToTeach())
            if (const engine::GameObject* node = engine().find(name); node && !node->child("startRing")) return 0;
    return kAtRest;
}

std::string StartLesson::strokeStart() {
    // The stroke keeps its own nodes in order, so a drag crossing several nodes in one frame still starts
    // where the finger did.
    const engine::GameObject* board = engine().find("container");
    const auto* glow = board ? board->getComponent<StrokeGlow>() : nullptr;
    const engine::GameObject* first = glow ? glow->firstNode() : nullptr;
    return first ? first->name() : std::string();
}

void StartLesson::ring(const std::vector<std::string>& odd) {
    const engine::GameObject* halo = engine().find("halo");
    const auto* look = halo ? halo->getComponent<engine::SpriteRenderer>() : nullptr;
    for (const std::string& name : odd) {
        engine::GameObject* node = engine().find(name);
        if (!node || node->child("startRing")) continue;
        // Under the node, in the halo's picture and size, a soft white that does not breathe: a place to
        // start, not the stroke's end.
        engine::GameObject& ringObject = engine().create("startRing", node);
        ringObject.setLocalPosition({0, 0, 0.5f});
        auto& sprite = ringObject.addComponent<engine::SpriteRenderer>();
        if (look) {
            sprite.sprite = look->sprite;
            sprite.size = look->size;
            sprite.sortingOrder = look->sortingOrder;
        }
        sprite.color = {1, 1, 1, 0.45f};
    }
    // The instructions line is switched off after the first level; it lives on the screen's "UI" canvas.
    engine::GameObject* ui = engine().find("UI");
    engine::GameObject* line = ui ? ui->child("lb_ins") : nullptr;
    if (!line) return;
    if (!line->activeSelf()) line->setActive(true);
    const std::string why = Localization::Get("lb_start");
    if (auto* text = line->getComponent<engine::Text>(); text && text->text != why) text->text = why;
}
