#pragma once
// The game-over panel on "PanelGameOver": slides in when the play timer runs out; its retry slides it out
// and reloads the play screen with the same level.
#include "board/PlayPanels.h"
#include "engine/Component.h"
#include "panels/PanelSlide.h"

class LosePanel : public engine::ComponentOf<LosePanel, GameOverPanel> {
public:
    bool isShowed = false;
    bool canShow = true;

    void showHidePanel() override;
    void OnRetryEventHandler();
    void OnShowCompleted();
    void OnHideCompleted();

protected:
    void start() override;

private:
    panelslide::HeldPress held_;  // a retry pressed as the panel lands
};
