// The play screen's controller: start sequence, labels, play timer, retry, undo, navigation and fades.
#include "board/MainScript.h"

#include "board/PulsorNode.h"
#include "board/ScreenControls.h"
#include "board/StrokeSteps.h"
#include "board/ShareFigure.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/Packs.h"
#include "game/SceneNames.h"
#include "game/Settings.h"
#include "services/BannerViewController.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "services/ScreenAnnouncer.h"

void MainScript::start() {
    chessboard = engine::Ref<engine::GameObject>(engine().find("chessboard"));
    container = engine::Ref<engine::GameObject>(engine().find("container"));
    if (container) startPosition = container->position();
    initData();
    refreshView();
    // The relaxed game has no timer.
    if (!GameData::getInstance().relaxed) startRoutine(waitAsecond());
    fadeOut(motionSeconds(engine().prefs(), engine::ScreenFade::kSeconds));
    if (BannerViewController* banner = _bannerViewController.get()) banner->LoadAd(engine::AdPosition::Bottom);
}

void MainScript::refreshView() {
    // Comes before the Localization::Get calls below, so the labels are filled after the language
    // is chosen.
    if (Localization* texts = Localization::Instance()) texts->useSystemLanguage();
    const GameData& data = GameData::getInstance();
    if (engine::Text* hints = controls::labelIn(engine(), "btnTip")) hints->text = std::to_string(data.tipRemain);
    // The daily is tested before the shared figure because it is played as a figure too, with a
    // date added, so figureLine alone would not tell them apart. cLevel counts from 0: a cLevel of
    // 4 reads as level 5.
    if (engine::Text* level = controls::labelIn(engine(), "lb_level"))
        level->text = !data.dailyDate.empty() ? Localization::Get("btnDaily") + " " + data.dailyDate
                      : !data.figureLine.empty() ? Localization::Get("sharedFigure")
                                                 : Localization::Get("level") + " " + std::to_string(data.cLevel + 1);
    // The campaign's first level shows how to draw (a figure, played as level 0, does not); another pack's
    // lessons explain the rule they bring.
    const LevelPack& pack = data.playing();
    // Packs are told apart by address, so playing() has to hand back the campaign object itself; a
    // copy would count as another pack.
    const bool campaign = &pack == &packs::campaign;
    const char* lesson = campaign ? nullptr : lessonText(pack, data.cLevel);
    if (!campaign || data.cLevel >= 1 || !data.figureLine.empty())
        if (engine::GameObject* instructions = engine().find("lb_ins")) {
            // On the campaign lesson is null, so this switches the instructions off. It has to run
            // before the btnShare line at the end, which asks find for "lb_ins".
            instructions->setActive(lesson != nullptr);
            if (engine::GameObject* hand = engine().find("Sprite 2")) hand->setActive(false);
        }
    timeTxt = engine::Ref<engine::Text>(controls::labelIn(engine(), "timeTxt"));
    if (engine::Text* instructions = controls::labelIn(engine(), "lb_ins"))
        instructions->text = Localization::Get(lesson ? lesson : "lb_ins");
    // Share takes the room under the board where no instructions stand.
    if (engine::GameObject* share = engine().find("btnShare")) share->setActive(!engine().find("lb_ins"));
}

void MainScript::OnShareClick() {
    GameManager::getInstance().playSfx("click");
    shareLevel(engine(), levelData);
}

// Each run waits one second and, if the game goes on, starts the next run. From 120, the 120th
// tick shows 0 and the wait after it, the 121st, ends the attempt.
engine::Routine MainScript::waitAsecond() {
    co_await engine::waitSeconds(1);
    const GameData& data = GameData::getInstance();
    if (timeCount >= 1) {
        // A win during the wait ends the chain before the count drops, so timeCount keeps the
        // value gameWin rated.
        if (data.isWin) co_return;
        timeCount -= 1;
        startRoutine(waitAsecond());
        if (engine::Text* label = timeTxt.get()) label->text = std::to_string(timeCount);
    } else if (!data.isWin) {
        // DragDraw reads this through timeIsUp() and ends a stroke still being drawn.
        timeUp_ = true;
        engine::GameObject* panel = engine().find("PanelGameOver");
        panelLose = engine::Ref<engine::GameObject>(panel);
        losePanel = engine::Ref<GameOverPanel>(panel ? panel->getComponent<GameOverPanel>() : nullptr);
        if (GameOverPanel* lose = losePanel.get()) lose->showHidePanel();
        announceTimeUp(engine());
    }
}

void MainScript::clearGame() {
    // Destroyed at once, so the old board is gone before OnRetryClick goes on to build the next;
    // objects already gone are skipped.
    for (auto& ref : nodes)
        if (engine::GameObject* o = ref.get()) engine().destroyImmediate(*o);
    nodes.clear();
    // These two are static and outlive the board, so they are emptied by hand; CurrentHalo then
    // has no node to follow.
    PulsorNode::currentNode.reset();
    PulsorNode::startNode.reset();
    StrokeSteps::clear();
    // gameWin turns the hint button off, so a cleared board has to turn it on again.
    controls::setInteractable(engine(), "btnTip", true);
}

// The order matters: clearGame must empty nodes before initData builds anew. No waitAsecond is
// started here, since a second chain beside the one from start would take two off timeCount each
// second.
void MainScript::OnRetryClick() {
    GameManager::getInstance().playSfx("click");
    clearGame();
    initData();
}

void MainScript::OnUndoClick() {
    GameManager::getInstance().playSfx("click");
    StrokeSteps::undo(engine());
}

// The choice goes by the control's name, so renaming either button in the scene breaks its way
// out; any other name only plays the click.
void MainScript::buttonHandler(engine::GameObject& control) {
    GameManager::getInstance().playSfx("click");
    if (control.name() == "btnMain")
        fadeIn(scenes::kMainMenu);
    else if (control.name() == "btnMenu")
        fadeIn(scenes::levelSelectOf(GameData::getInstance()));
}

void MainScript::loadMainScene() {
    if (engine::GameObject* particle = engine().find("particle")) particle->setActive(false);
    engine().loadScene(scenes::kMainMenu);
}

// Loads the scene directly, without the closing fade that buttonHandler asks for.
void MainScript::loadLevelScene() { engine().loadScene(scenes::levelSelectOf(GameData::getInstance())); }

BannerViewController* MainScript::GetBanneController() const { return _bannerViewController.get(); }
