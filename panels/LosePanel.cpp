/*
 * Slides the game-over panel in and out under two flags: isShowed picks the direction of the next
 * slide, and canShow is false while one runs, so further calls are refused. The play screen is
 * loaded again only when the slide out has finished.
 */
#include "panels/LosePanel.h"

#include "board/ScreenControls.h"
#include "engine/Engine.h"
#include "game/SceneNames.h"
#include "panels/PanelSlide.h"
#include "services/GameManager.h"
#include "services/Localization.h"

void LosePanel::start() {
    Localization* texts = Localization::Instance();
    if (!texts) return;
    texts->useSystemLanguage();
    if (engine::Text* line = controls::labelIn(engine(), "lbText")) line->text = texts->GetString("txtTime0");
    if (engine::Text* title = controls::labelIn(engine(), "txtGameOver")) title->text = texts->GetString("txtGameOver");
}

void LosePanel::showHidePanel() {
    if (!canShow) return;
    engine::Ref<LosePanel> self(this);
    if (isShowed)
        panelslide::slide(*this, panelslide::kHiddenY, [self] { self->OnHideCompleted(); });
    else
        panelslide::slide(*this, panelslide::kShownY, [self] { self->OnShowCompleted(); });
    canShow = false;
}

void LosePanel::OnRetryEventHandler() {
    GameManager::getInstance().playSfx("click");
    held_.runOrHold(panelslide::landing(*this, isShowed, canShow), [self = engine::Ref<LosePanel>(this)] {
        if (self) self->showHidePanel();
    });
}

void LosePanel::OnShowCompleted() {
    isShowed = true;
    canShow = true;
    // Must follow the two flags: the held retry calls showHidePanel, which would return at once
    // with canShow false and would slide in again with isShowed false.
    held_.release();
}

void LosePanel::OnHideCompleted() {
    isShowed = false;
    canShow = true;
    engine().loadScene(scenes::kGame);
}
