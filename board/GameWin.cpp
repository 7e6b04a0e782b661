// A won level: stars from the time taken against the par of its link count, the win panel, the next
// level unlocked, a better score and its stars stored, the total re-summed and submitted.
#include <algorithm>
#include <cstdint>

#include "board/MainScript.h"
#include "board/Rating.h"
#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "panels/WinPanel.h"
#include "services/GameManager.h"

void MainScript::gameWin() {
    GameManager& hub = GameManager::getInstance();
    hub.playSfx("win");
    GameData& data = GameData::getInstance();
    data.isWin = true;

    const int stars = starsFor(120 - timeCount, parTime(levelData.linkEntryCount));
    engine::GameObject* panel = engine().find("PanelWin");
    winpanel = engine::Ref<WinPanel>(panel ? panel->getComponent<WinPanel>() : nullptr);
    if (WinPanel* win = winpanel.get()) win->showHidePanel(stars);
    controls::setInteractable(engine(), "btnTip", false);

    engine::PreferenceStore& prefs = engine().prefs();
    const int next = data.cLevel < GameData::totalLevel - 1 ? data.cLevel + 1 : 0;
    if (data.levelPassed < next) {
        prefs.setInt(keys::levelPassed, next);
        data.levelPassed = next;
    }

    const int before = prefs.getInt(keys::levelScore(data.cLevel), 0);
    if (WinPanel* win = winpanel.get())
        win->showResult({120 - timeCount, timeCount, std::max(before, timeCount), timeCount > before, stars});
    if (before >= timeCount) return;
    prefs.setInt(keys::levelScore(data.cLevel), timeCount);
    prefs.setInt(keys::levelStar(data.cLevel), stars);
    if (data.cLevel >= 0 && data.cLevel < static_cast<int>(data.lvStar.size()))
        data.lvStar[static_cast<size_t>(data.cLevel)] = stars;

    // Summed as 32-bit values that wrap, as the progress load does, so odd stored numbers stay defined.
    std::uint32_t sum = 0;
    for (int i = 0; i < GameData::totalLevel; ++i) sum += static_cast<std::uint32_t>(prefs.getInt(keys::levelScore(i), 0));
    data.bestScore = static_cast<int>(sum);
    hub.submitGameCenter();
}
