#pragma once
// The play screen's controller. This part of it builds the board: the level's nodes and links, cloned from
// the scene's templates into the container and centred on the board sprite.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "game/LevelReader.h"

class MainScript : public engine::ComponentOf<MainScript> {
public:
    int timeCount = 120;
    engine::Ref<engine::GameObject> chessboard;
    engine::Ref<engine::GameObject> container;
    engine::Vec3 startPosition;
    engine::Ref<engine::GameObject> nodeOrigin;
    engine::Ref<engine::GameObject> linkLine;
    std::vector<engine::Ref<engine::GameObject>> nodes;
    LevelData levelData;
    std::vector<std::string> lvAnswerData;
    float minx = 0, miny = 0, maxx = 0, maxy = 0;

    // Prepares an attempt and builds the board of GameData.cLevel.
    void initData();
    // Destroys the level's objects at once and forgets the stroke's current node.
    void clearGame();
    // Called by the node rules when the last link is lit.
    void gameWin();

protected:
    void start() override;

private:
    void initLevelData();
    void createNode(const LevelNode& node);
    void createLink(const LevelLink& link);
    void centre();
};
