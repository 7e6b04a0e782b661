#include "panels/PanelSlide.h"

#include "engine/Engine.h"

namespace panelslide {

void slide(engine::Component& panel, float toY, std::function<void()> done) {
    panel.engine()
        .tweens()
        .moveLocal(panel.gameObject(), engine::Axis::Y, toY, kSeconds)
        .setEase(engine::Ease::OutExpo)
        .ownedBy(panel)
        .onComplete(std::move(done));
}

}  // namespace panelslide
