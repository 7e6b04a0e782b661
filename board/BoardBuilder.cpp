// The board builder of the play screen: the level's nodes and links, cloned from the scene's templates into
// the container and centred on the board sprite.
#include "board/MainScript.h"

#include <algorithm>
#include <cmath>

#include "board/LinkMarks.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "game/Datas.h"
#include "game/GameData.h"

namespace {
constexpr float kLevelUnit = 0.015f;  // board units per level unit
}

// Reads cLevel only after resetData, so the wanted level must be set beforehand and outlive the
// reset. A restart runs this again after clearGame.
void MainScript::initData() {
    GameData& data = GameData::getInstance();
    data.resetData();
    data.main = engine::Ref<MainScript>(this);
    nodeOrigin = engine::Ref<engine::GameObject>(engine().find("nodeOri"));
    linkLine = engine::Ref<engine::GameObject>(engine().find("linkLine"));

    Datas* datas = Datas::Instance();
    const std::vector<std::string> lines = datas ? datas->getData() : std::vector<std::string>{};
    // cLevel counts from 0, so 260 lines allow 0 to 259. Without a Datas instance the list is
    // empty and every index ends up here.
    if (data.cLevel < 0 || data.cLevel >= static_cast<int>(lines.size())) {
        engine::log::write(levelName(data.cLevel) + ": the level file has no such line (it has " +
                           std::to_string(lines.size()) + "); the board stays empty");
        levelData = LevelData{};
        levelData.levelIndex = data.cLevel;
    } else {
        levelData = readLevelLine(lines[static_cast<size_t>(data.cLevel)], data.cLevel);
        for (const std::string& problem : levelData.problems) engine::log::write(problem);
    }
    // centre() adds its shift to wherever the container stands, so a rebuild must start from the
    // same place or the shifts would pile up.
    if (container) container->setPosition(startPosition);
    initLevelData();
}

void MainScript::initLevelData() {
    lvAnswerData = levelData.answer;
    // An answer of 5 entries walks 4 links. The size becomes an int before the subtraction, so an
    // empty answer gives -1 and does not wrap round.
    GameData::getInstance().nLink = static_cast<int>(lvAnswerData.size()) - 1;
    if (!container || !nodeOrigin || !linkLine) {
        engine::log::write("board: the play screen lacks \"container\", \"nodeOri\" or \"linkLine\"; no board built");
        return;
    }
    std::vector<engine::GameObject*> built;
    built.reserve(levelData.nodes.size());
    // Nodes come first because links find their ends by index in this list, and centring comes
    // last because it needs the extents of all nodes.
    for (const LevelNode& node : levelData.nodes) built.push_back(&createNode(node));
    for (const LevelLink& link : levelData.links) createLink(link, built);
    centre();
}

engine::GameObject& MainScript::createNode(const LevelNode& node) {
    const float x = node.x * kLevelUnit, y = node.y * kLevelUnit;
    engine::GameObject& clone = engine().clone(*nodeOrigin, container.get());
    clone.setLocalPosition({x, y, 0});
    clone.setName(node.name);
    // Nodes enter this list in level order and ahead of the links, which BoardKeys relies on to
    // pair them with levelData.nodes.
    nodes.emplace_back(&clone);
    // Entry 0 starts the extents afresh, so nothing of an earlier board's size remains; it has to
    // be the first node created.
    if (node.entry == 0) {
        minx = maxx = x;
        miny = maxy = y;
    } else {
        minx = std::min(minx, x), maxx = std::max(maxx, x);
        miny = std::min(miny, y), maxy = std::max(maxy, y);
    }
    return clone;
}

void MainScript::createLink(const LevelLink& link, const std::vector<engine::GameObject*>& built) {
    // This test must stay ahead of the dereferences of fromNode, toNode and name below.
    if (!link.buildable) return;  // the reader has logged why
    // The reader names the first node carrying each end's name: the one a search by name would find.
    engine::GameObject* a = built[static_cast<std::size_t>(*link.fromNode)];
    engine::GameObject* b = built[static_cast<std::size_t>(*link.toNode)];
    const engine::Vec3 pA = a->position(), pB = b->position();
    engine::GameObject& clone = engine().clone(*linkLine, container.get());
    clone.setPosition((pA + pB) / 2);
    clone.setName(*link.name);
    if (engine::GameObject* mc = clone.child("mc")) {
        const float d = engine::Vec3::distance(a->localPosition(), b->localPosition());
        const auto* sprite = mc->getComponent<engine::SpriteRenderer>();
        const float w = sprite ? sprite->bounds().extents.x * 2 : 0;
        const engine::Vec3 s = mc->localScale();
        // Stretches the line from its present width to the distance between the nodes: at scale 1,
        // width 0.5 and distance 0.3 the scale becomes 0.6. A width of 0 would divide by zero, so
        // the scale is then left alone.
        if (w > 0) mc->setLocalScale({d / w * s.x, s.y, 1});
        // The angle points from b to a: with a straight above b it is 90 degrees.
        const float theta = std::atan2(pA.y - pB.y, pA.x - pB.x);
        mc->rotate(theta * engine::kRadToDeg);
    }
    markLink(clone, link, pA, pB);
    // Puts the link ahead of the nodes among the container's children; its place in the nodes list
    // stays behind them.
    clone.setAsFirstSibling();
    nodes.emplace_back(&clone);
}

void MainScript::centre() {
    const auto* board = chessboard ? chessboard->getComponent<engine::SpriteRenderer>() : nullptr;
    if (!board) {
        engine::log::write("board: the play screen lacks the \"chessboard\" sprite; the board is not centred");
        return;
    }
    const engine::Bounds bounds = board->bounds();
    const float ex = bounds.extents.x, ey = bounds.extents.y;
    const engine::Vec3 p = container->position();
    // In an unscaled container the middle of the nodes lands ex right of and ey above the old
    // position: with ex 3, minx 1 and maxx 3 the shift is 1, taking the middle from 2 to 3.
    container->setPosition({p.x + ex - (maxx - minx) / 2 - minx, p.y + ey - (maxy - miny) / 2 - miny, p.z});
}
