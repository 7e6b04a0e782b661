#include "panels/PanelSlide.h"

#include "engine/Engine.h"
#include "game/Settings.h"

namespace panelslide {

void slide(engine::Component& panel, float toY, std::function<void()> done) {
    // With reduced motion the panel appears: the move takes one frame, and what follows it keeps its order.
    const float seconds = Settings::read(panel.engine().prefs()).reduceMotion ? 0.0f : kSeconds;
    panel.engine()
        .tweens()
        .moveLocal(panel.gameObject(), engine::Axis::Y, toY, seconds)
        .setEase(engine::Ease::OutExpo)
        .ownedBy(panel)
        .onComplete(std::move(done));
}

}  // namespace panelslide
