#pragma once
// The play screen's controller: builds the level's board, fills the screen's labels, runs the 120-second
// play timer (none in the relaxed game, which has Undo), retries the level in place, leaves for the menus
// behind a fade, and rates a win.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"
#include "board/PlayPanels.h"
#include "game/LevelReader.h"

class BannerViewController;

class MainScript : public engine::ComponentOf<MainScript>, public engine::FadingScreen<MainScript> {
public:
    int timeCount = 120;
    engine::Ref<engine::Text> timeTxt;
    engine::Ref<engine::GameObject> chessboard;
    engine::Ref<engine::GameObject> container;
    engine::Vec3 startPosition;
    engine::Ref<engine::GameObject> panelLose;
    engine::Ref<GameOverPanel> losePanel;
    engine::Ref<BannerViewController> _bannerViewController;  // set by the scene; may be empty
    engine::Ref<engine::GameObject> nodeOrigin;
    engine::Ref<engine::GameObject> linkLine;
    std::vector<engine::Ref<engine::GameObject>> nodes;
    LevelData levelData;
    std::vector<std::string> lvAnswerData;
    float minx = 0, miny = 0, maxx = 0, maxy = 0;
    engine::Ref<WinningPanel> winpanel;

    // Prepares an attempt and builds the board of GameData.cLevel.
    void initData();
    // Hint count, level label, first-level instructions (Share where they are not), and the timer label's
    // reference.
    void refreshView();
    // One tick of the play timer; each tick schedules the next while the level is neither won nor lost.
    engine::Routine waitAsecond();
    // Destroys the level's objects at once, forgets the stroke's current node, turns the hint button on.
    void clearGame();
    // Rebuilds the same level in place; the timer runs on.
    void OnRetryClick();
    // The relaxed game's Undo: the stroke's last step taken back.
    void OnUndoClick();
    // Copies the code of the figure on the board (board/ShareFigure).
    void OnShareClick();
    // "btnMain" leads to the main menu and "btnMenu" to the level select, behind the closing fade.
    void buttonHandler(engine::GameObject& control);
    void loadMainScene();
    void loadLevelScene();
    BannerViewController* GetBanneController() const;
    // Called by the node rules when the last link is lit: rates, records and shows the win panel.
    void gameWin();
    // The timer has passed 0 without a win and the game-over panel is on its way: the attempt is over.
    bool timeIsUp() const { return timeUp_; }

protected:
    void start() override;

private:
    void initLevelData();
    engine::GameObject& createNode(const LevelNode& node);
    // `built` holds the clone of each of levelData.nodes, so a link finds its ends without a search.
    void createLink(const LevelLink& link, const std::vector<engine::GameObject*>& built);
    void centre();

    bool timeUp_ = false;
};
