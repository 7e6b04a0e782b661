/*
 * Moves a panel vertically by a tween and keeps a press made just before it lands.
 */
#include "panels/PanelSlide.h"

#include <cmath>

#include "engine/Engine.h"
#include "game/Settings.h"

namespace panelslide {

void slide(engine::Component& panel, float toY, std::function<void()> done) {
    // With reduced motion the panel appears instead of sliding.
    panel.engine()
        .tweens()
        .moveLocal(panel.gameObject(), engine::Axis::Y, toY, motionSeconds(panel.engine().prefs(), kSeconds))
        .setEase(engine::Ease::OutExpo)
        .ownedBy(panel)
        .onComplete(std::move(done));
}

bool near(const engine::Component& panel, float restY) {
    return std::fabs(panel.gameObject().localPosition().y - restY) <= kPressReach;
}

bool landing(const engine::Component& panel, bool isShowed, bool canShow) {
    // The reach is 670 / 16 = 41.875, so a panel at 40 counts as landing and one at 50 does not.
    return !isShowed && !canShow && near(panel, kShownY);
}

void HeldPress::runOrHold(bool later, std::function<void()> press) {
    if (later)
        hold(std::move(press));
    else if (press)
        press();
}

void HeldPress::release() {
    auto press = std::move(press_);
    // Emptied before the call, so a press that holds another one does not have it wiped
    // afterwards.
    press_ = nullptr;
    if (press) press();
}

}  // namespace panelslide
