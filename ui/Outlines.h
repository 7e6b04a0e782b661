#pragma once
// High contrast's strong outlines: the kit gives each control's face a light rim ("outline", drawn over the
// face's edge) as its first part, under the icon, caption or badge laid on the control after it. A switch's
// "on" picture covers its whole face, so this component, on a canvas's root, puts the rim of every switch under
// it last, over that picture, on its start, once the screen is built.
#include "engine/Component.h"

namespace ui {

class StrongOutlines : public engine::ComponentOf<StrongOutlines> {
protected:
    void start() override;
};

}  // namespace ui
