// A won level: stars from the time taken against the par of its link count, the win panel, the next
// level unlocked, a better score and its stars stored, the total re-summed and submitted.

#include "board/MainScript.h"
#include "board/Rating.h"
#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "services/GameManager.h"

void MainScript::gameWin() {
    GameManager& hub = GameManager::getInstance();
    hub.playSfx("win");
    GameData& data = GameData::getInstance();
    data.isWin = true;

    const int stars = starsFor(120 - timeCount, parTime(levelData.linkEntryCount));
    engine::GameObject* panel = engine().find("PanelWin");
    winpanel = engine::Ref<WinningPanel>(panel ? panel->getComponent<WinningPanel>() : nullptr);
    if (WinningPanel* win = winpanel.get()) win->showHidePanel(stars);
    controls::setInteractable(engine(), "btnTip", false);

    engine::PreferenceStore& prefs = engine().prefs();
    const int next = data.cLevel < GameData::totalLevel - 1 ? data.cLevel + 1 : 0;
    if (data.levelPassed < next) {
        prefs.setInt(keys::levelPassed, next);
        data.levelPassed = next;
    }

    if (prefs.getInt(keys::levelScore(data.cLevel), 0) >= timeCount) return;
    prefs.setInt(keys::levelScore(data.cLevel), timeCount);
    prefs.setInt(keys::levelStar(data.cLevel), stars);
    if (data.cLevel >= 0 && data.cLevel < static_cast<int>(data.lvStar.size()))
        data.lvStar[static_cast<size_t>(data.cLevel)] = stars;

    data.bestScore = GameData::totalScore(prefs);
    hub.submitGameCenter();
}
