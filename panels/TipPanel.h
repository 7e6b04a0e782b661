#pragma once
// The hint panel: slides in from the hint button, spends a hint to write the answer path's step numbers
// onto the nodes, and gives one hint back once none is left and 300 s of the local clock have passed
// since the refill wait began. The board is locked, and the back key closes the panel, while it is open.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/UI.h"
#include "panels/PanelSlide.h"

namespace engine {
class BackKeyHolder;
}

class TipPanel : public engine::ComponentOf<TipPanel> {
public:
    bool canTick = true;  // the refill check runs only while set
    int n = 0;            // frames since the last refill check
    bool isShowed = false;
    bool canShow = true;
    engine::Ref<engine::Text> lb_notip;
    engine::Ref<engine::Button> btnYes;
    engine::Ref<engine::Button> btnNo;

    // The hint button: a click, then the panel slides in or out.
    void showTipPanel();
    void showOrHideTipPanel();
    void yesHandler();
    void noHandler();
    // The panel's buttons and countdown label for the current hint count.
    void checkUI();
    // Writes the step numbers on the path's nodes and spends a hint.
    void showTip();
    void OnShowCompleted();
    void OnHideCompleted();

protected:
    void start() override;
    void update() override;

private:
    // The board and the retry button are free again: once the sliding-out panel no longer covers them.
    void unlock();

    panelslide::HeldPress held_;                // a press on the panel as it lands, or on the hint button as it leaves
    engine::Ref<engine::BackKeyHolder> backKey_;  // held while the panel is open: the back key closes it
};
