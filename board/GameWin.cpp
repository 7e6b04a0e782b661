// A won level: stars from the time taken against the par of its link count, the win panel, the next
// level unlocked, a better score and its stars stored, the total re-summed and submitted (the campaign's;
// another pack keeps its progress under its own keys; a figure from a code keeps none, the daily its own; the
// relaxed game only marks the level solved).
#include <algorithm>

#include "board/MainScript.h"
#include "board/Rating.h"
#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "game/DailyRecord.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "game/Packs.h"
#include "game/Relaxed.h"
#include "services/GameManager.h"
#include "services/ScreenAnnouncer.h"

void MainScript::gameWin() {
    GameManager& hub = GameManager::getInstance();
    hub.playSfx("win");
    GameData& data = GameData::getInstance();
    data.isWin = true;

    const int stars = starsFor(120 - timeCount, parTime(levelData.linkEntryCount));
    engine::GameObject* panel = engine().find("PanelWin");
    winpanel = engine::Ref<WinningPanel>(panel ? panel->getComponent<WinningPanel>() : nullptr);
    announceWin(engine(), data.relaxed ? 0 : stars);
    controls::setInteractable(engine(), "btnTip", false);

    engine::PreferenceStore& prefs = engine().prefs();
    // The relaxed game rates nothing and keeps only its own mark.
    if (data.relaxed) {
        if (WinningPanel* win = winpanel.get()) {
            win->showHidePanel(0);
            win->showResult({0, 0, 0, false, 0, true});
        }
        if (data.figureLine.empty()) relaxed::recordWin(prefs, data.cLevel);
        return;
    }
    if (WinningPanel* win = winpanel.get()) win->showHidePanel(stars);
    if (!data.figureLine.empty()) {
        WinResult result{120 - timeCount, timeCount, timeCount, false, stars};
        result.of = WinResult::Of::Figure;
        if (!data.dailyDate.empty()) {
            const int before = dailyBestSeconds(prefs, data.dailyDate);
            recordDailyWin(prefs, data.dailyDate, 120 - timeCount);
            result.of = WinResult::Of::Daily;
            result.dayBestSeconds = dailyBestSeconds(prefs, data.dailyDate);
            result.newBest = before > 0 && result.dayBestSeconds < before;
            result.streak = dailyStreak(prefs);
        }
        if (WinningPanel* win = winpanel.get()) win->showResult(result);
        return;
    }
    const LevelPack& pack = data.playing();
    const bool campaign = &pack == &packs::campaign;
    const std::string passedKey = packKey(pack, keys::levelPassed);
    // Another pack's progress is not held in memory: its level select reads it from the store.
    const int passed = campaign ? data.levelPassed : prefs.getInt(passedKey, 0);
    const int next = data.cLevel < pack.total - 1 ? data.cLevel + 1 : 0;
    if (passed < next) {
        prefs.setInt(passedKey, next);
        if (campaign) data.levelPassed = next;
    }

    const std::string scoreKey = packKey(pack, keys::levelScore(data.cLevel));
    const int before = prefs.getInt(scoreKey, 0);
    if (WinningPanel* win = winpanel.get())
        win->showResult({120 - timeCount, timeCount, std::max(before, timeCount), timeCount > before, stars});
    if (before >= timeCount) return;
    prefs.setInt(scoreKey, timeCount);
    prefs.setInt(packKey(pack, keys::levelStar(data.cLevel)), stars);
    // The leaderboard's total is the campaign's alone.
    if (!campaign) return;
    if (data.cLevel >= 0 && data.cLevel < static_cast<int>(data.lvStar.size()))
        data.lvStar[static_cast<size_t>(data.cLevel)] = stars;

    data.bestScore = GameData::totalScore(prefs);
    hub.submitGameCenter();
}
