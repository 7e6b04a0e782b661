// Every shipped level, the campaign's and the pack of new rules', is played through the real rules: the board is
// built headless and the answer path's nodes are pressed in order (a sample is also drawn with the drag line);
// each must win with nothing failed.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Headless.h"
#include "board/DragDraw.h"
#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "engine/Inspector.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Packs.h"
#include "scenes/SceneTable.h"

namespace {

class ShippedLevels : public ::testing::Test {
protected:
    void SetUp() override {
        scenes::registerAll(h.e());
        engine::log::setQuiet(true);
    }
    void TearDown() override { engine::log::setQuiet(false); }

    MainScript& openLevel(int index) {
        GameData::getInstance() = GameData();
        GameData::getInstance().cLevel = index;
        GameData::getInstance().pack = pack;
        h.load("Game");
        h.frames(1);
        return *h.e().find("main")->getComponent<MainScript>();
    }
    engine::GameObject* pressable(const std::string& number) {
        engine::GameObject* node = h.e().find("node_" + number);
        return node ? node->child("pulsor") : nullptr;
    }
    void winsThroughPressNode(int level) {
        engine::LogCapture log;
        MainScript& main = openLevel(level);
        ASSERT_TRUE(main.levelData.readable) << "level " << level;
        EXPECT_TRUE(main.levelData.problems.empty()) << "level " << level << ": " << main.levelData.problems.front();
        ASSERT_GE(main.lvAnswerData.size(), 2u) << "level " << level;
        for (const std::string& n : main.lvAnswerData) {
            engine::GameObject* p = pressable(n);
            ASSERT_NE(p, nullptr) << "level " << level << " node " << n;
            p->getComponent<PulsorNode>()->pressNode();
            ASSERT_FALSE(GameData::getInstance().FailLink) << "level " << level << " node " << n;
        }
        EXPECT_EQ(GameData::getInstance().nLink, 0) << "level " << level;
        EXPECT_FALSE(GameData::getInstance().isfail) << "level " << level;
        EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "win"), 1) << "level " << level;
    }
    void drawnInOneDrag(int level) {
        MainScript& main = openLevel(level);
        ASSERT_GE(main.lvAnswerData.size(), 2u) << "level " << level;
        auto at = [&](const std::string& n) { return *engine::screenPointOf(h.e(), *pressable(n)); };
        engine::Vec2 p = at(main.lvAnswerData.front());
        h.e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, p.x, p.y));
        h.frames(1);
        // Through each node's centre in small steps, as a finger would; links may cross, never nodes.
        for (size_t i = 1; i < main.lvAnswerData.size(); ++i) {
            const engine::Vec2 to = at(main.lvAnswerData[i]);
            for (int s = 1; s <= 8; ++s) {
                const engine::Vec2 q = p + (to - p) * (s / 8.0f);
                h.e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, q.x, q.y));
                h.frames(1);
            }
            p = to;
        }
        EXPECT_EQ(GameData::getInstance().nLink, 0) << "level " << level;
        EXPECT_FALSE(GameData::getInstance().isfail) << "level " << level;
        h.e().post(engine::InputEvent::pointer(engine::PointerPhase::Up, p.x, p.y));
        h.frames(1);
    }
    const LevelPack* pack = nullptr;  // the pack played; none is the campaign
    Headless h;
};

}  // namespace

TEST_F(ShippedLevels, EveryAnswerPathWinsThroughPressNode) {
    for (int level = 0; level < GameData::totalLevel; ++level) winsThroughPressNode(level);
}

TEST_F(ShippedLevels, EveryLevelOfTheRulesPackWinsThroughPressNode) {
    pack = &packs::rules;
    for (int level = 0; level < packs::rules.total; ++level) winsThroughPressNode(level);
}

TEST_F(ShippedLevels, ASampleIsDrawnInOneDrag) {
    for (int level : {0, 3, 40, 130, 259}) drawnInOneDrag(level);
}

// A one-way lesson, a double one, and the pack's last level, each in one drag, back and forth over double links.
TEST_F(ShippedLevels, ASampleOfTheRulesPackIsDrawnInOneDrag) {
    pack = &packs::rules;
    for (int level : {0, 3, 59}) drawnInOneDrag(level);
}
