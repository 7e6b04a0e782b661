#pragma once
// Who answers the device's back key. A dialog or page over the screen holds the key while it is open: the
// press goes to the last holder that is still alive, enabled and active, and the screen's own handler (the
// music object's) gets it only when nobody holds it. The taker is chosen once, when the frame's input is
// read, so a dialog that closes on the press does not hand the same press on to the screen behind it.
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {

class BackKey {
public:
    // A holder that holds already moves to the top.
    void hold(Component& holder);
    void release(const Component& holder);
    // The back key was pressed this frame and goes to `holder`.
    bool pressedFor(const Component& holder) const { return pressed_ && taker_ == &holder; }
    // The back key was pressed this frame and nobody holds it.
    bool pressedUnheld() const { return pressed_ && !taker_; }

    // The engine, once the frame's input is read.
    void beginFrame(bool pressed);

private:
    std::vector<Ref<Component>> holders_;  // the latest last
    Ref<Component> taker_;
    bool pressed_ = false;
};

// Holds the back key while it is enabled (and its object active) and runs `onBack` when the key comes to it.
class BackKeyHolder : public ComponentOf<BackKeyHolder> {
public:
    std::function<void()> onBack;
    // The key is input.
    int stepsAtRest() const override { return kAtRest; }

protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;
};

}  // namespace engine
