/*
 * Slides the hint panel in and out, spends hints and gives one back after the wait. Two flags hold
 * the slide's state: isShowed changes when a slide has finished, and canShow is false while one
 * runs, so isShowed with !canShow means sliding out, and both false means sliding in. Presses that
 * come as a slide is ending wait in held_ and run from the completion handlers. The hint count and
 * the wait's start are kept both in GameData and in the preferences; showTip() begins the wait and
 * update() ends it.
 */
#include "panels/TipPanel.h"

#include "board/MainScript.h"
#include "board/ScreenControls.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "panels/PanelSlide.h"
#include "panels/TipClock.h"
#include "services/GameManager.h"
#include "services/Localization.h"

void TipPanel::start() {
    auto& back = gameObject().addComponent<engine::BackKeyHolder>();
    engine::Ref<TipPanel> self(this);
    back.onBack = [self] {
        if (self) self->noHandler();
    };
    // Off while the panel is closed: showOrHideTipPanel() is a toggle, so a back press then would
    // open the panel.
    back.setEnabled(false);
    backKey_ = engine::Ref<engine::BackKeyHolder>(&back);
    lb_notip = engine::Ref<engine::Text>(controls::labelIn(engine(), "lb_notip"));
    canTick = true;
    if (engine::Text* title = controls::labelIn(engine(), "tipTitle")) title->text = Localization::Get("askTip");
}

void TipPanel::update() {
    // Gives the board back a little before the slide-out completes; unlock() clears isLock, so
    // this does not repeat on the following frames.
    if (isShowed && !canShow && GameData::getInstance().isLock && panelslide::near(*this, panelslide::kHiddenY)) unlock();
    // The clock and the label are only worth a look every 21st frame, and only while no hint is left.
    if (n <= 19) {
        ++n;
        return;
    }
    n = 0;
    GameData& data = GameData::getInstance();
    if (!canTick || data.tipRemain != 0) return;
    const std::int64_t now = tipclock::now(engine().device());
    // A stored "0" or a damaged text counts as no wait, so left is 0 and the hint comes back at
    // this check. A wait begun 241 s ago leaves 300 - 241 = 59, shown as "0:59".
    int left = tipclock::secondsLeft(tipclock::start(data.tickStartTime).value_or(0), now);
    if (left <= 0) {
        left = 0;
        engine::PreferenceStore& prefs = engine().prefs();
        prefs.setInt(keys::tipRemain, 1);
        // The start must go back to "0": showTip() begins a new wait only when none is stored, and
        // the old, expired start would refill the next spent hint at once.
        prefs.setString(keys::tipStart, "0");
        data.tipRemain = 1;
        data.tickStartTime = "0";
        if (MainScript* main = data.main.get()) main->refreshView();
        checkUI();
        engine::log::write("startrefresh");
    }
    if (engine::Text* label = lb_notip.get()) label->text = Localization::Get("nextTip") + tipclock::clock(left);
}

void TipPanel::showTipPanel() {
    GameManager::getInstance().playSfx("click");
    // Sliding out and out of the way already: the press opens the panel again once it is gone.
    held_.runOrHold(isShowed && !canShow && panelslide::near(*this, panelslide::kHiddenY), [self = engine::Ref<TipPanel>(this)] {
        if (self) self->showOrHideTipPanel();
    });
}

void TipPanel::showOrHideTipPanel() {
    if (!canShow) return;
    GameData& data = GameData::getInstance();
    data.tickStartTime = engine().prefs().getString(keys::tipStart, "0");
    engine::Ref<TipPanel> self(this);
    if (isShowed) {
        canShow = false;
        panelslide::slide(*this, panelslide::kHiddenY, [self] { self->OnHideCompleted(); });
        return;
    }
    panelslide::slide(*this, panelslide::kShownY, [self] { self->OnShowCompleted(); });
    canShow = false;
    data.isLock = true;
    if (engine::BackKeyHolder* back = backKey_.get()) back->setEnabled(true);
    // Called after isLock is set, because checkUI() turns btnRetryB off only on a locked board.
    checkUI();
}

void TipPanel::checkUI() {
    const auto button = [this](const char* name) {
        engine::GameObject* o = engine().find(name);
        return engine::Ref<engine::Button>(o ? o->getComponent<engine::Button>() : nullptr);
    };
    btnYes = button("btnYes");
    btnNo = button("btnNo");
    const GameData& data = GameData::getInstance();
    if (engine::Text* label = lb_notip.get(); label && data.tipRemain == 0) label->setEnabled(true);
    if (engine::Button* yes = btnYes.get()) yes->interactable = data.tipRemain != 0;
    if (data.isLock) controls::setInteractable(engine(), "btnRetryB", false);
}

void TipPanel::yesHandler() {
    const bool landing = panelslide::landing(*this, isShowed, canShow);
    // Only on the panel at rest (or landing): a second press during the slide-out would spend a second hint.
    if (!landing && (!isShowed || !canShow)) return;
    GameManager::getInstance().playSfx("click");
    held_.runOrHold(landing, [self = engine::Ref<TipPanel>(this)] {
        if (!self) return;
        // With both flags true this takes the slide-out branch, for a held press too, since
        // OnShowCompleted() sets them before releasing it.
        self->showOrHideTipPanel();
        self->showTip();
    });
}

void TipPanel::noHandler() {
    GameManager::getInstance().playSfx("click");
    held_.runOrHold(panelslide::landing(*this, isShowed, canShow), [self = engine::Ref<TipPanel>(this)] {
        if (self) self->showOrHideTipPanel();
    });
}

void TipPanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
    held_.release();
}

void TipPanel::unlock() {
    GameData::getInstance().isLock = false;
    controls::setInteractable(engine(), "btnRetryB", true);
    if (engine::BackKeyHolder* back = backKey_.get()) back->setEnabled(false);
}

void TipPanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    // Has to come before release(): a held press may open the panel again and lock the board, and
    // an unlock() after it would undo that lock.
    unlock();
    held_.release();
}

void TipPanel::showTip() {
    GameData& data = GameData::getInstance();
    MainScript* main = data.main.get();
    const std::vector<std::string> path = main ? main->lvAnswerData : std::vector<std::string>{};
    // The last node gets no number. A path a, b, a, c over empty labels writes "1,3" on a, "2" on
    // b and nothing on c.
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        engine::GameObject* node = engine().find("node_" + path[i]);
        engine::GameObject* canvas = node ? node->child("Canvas") : nullptr;
        engine::GameObject* tip = canvas ? canvas->child("lb_tip") : nullptr;
        auto* label = tip ? tip->getComponent<engine::Text>() : nullptr;
        if (!label) {
            engine::log::write("hint: node_" + path[i] + " has no \"Canvas\"/\"lb_tip\" label; step " + std::to_string(i + 1) + " not shown");
            continue;
        }
        label->setEnabled(true);
        const std::string step = std::to_string(i + 1);
        label->text = label->text.empty() ? step : label->text + "," + step;
    }
    if (data.tipRemain >= 1) {
        engine::PreferenceStore& prefs = engine().prefs();
        data.tipRemain -= 1;
        prefs.setInt(keys::tipRemain, data.tipRemain);
        if (main) main->refreshView();
        data.tickStartTime = prefs.getString(keys::tipStart, "0");
        // A running wait keeps its start when a further hint is spent. With two hints, spent at S
        // and S + 200, the count reaches 0 with 300 - 200 = 100 s left, not 300.
        if (!tipclock::start(data.tickStartTime)) {
            data.tickStartTime = std::to_string(tipclock::now(engine().device()));
            prefs.setString(keys::tipStart, data.tickStartTime);
        }
    }
    canTick = data.tipRemain == 0;
    controls::setInteractable(engine(), "btnTip", false);
    engine::log::write("yes");
}
