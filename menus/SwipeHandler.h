#pragma once
// Turns finger gestures on the level select into page movement: while the finger moves the pages follow
// it, and when it lifts the gesture's strength tells the level select whether that was a slow drag or a
// flick. A mouse-driven variant of the gesture is kept beside it; the frame step uses the touch one (a
// desktop mouse reports as touch 0).
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

class LevelMenu;

class SwipeHandler : public engine::ComponentOf<SwipeHandler> {
public:
    enum class FlickType { Inertia = 0, MoveOne = 1 };

    bool handleSwipes = true;
    bool handleFlicks = true;            // mouse handler only
    float requiredForceForFlick = 7;     // mouse handler only
    FlickType flickType = FlickType::Inertia;  // mouse handler only
    bool lockToClosest = true;           // mouse handler only
    float maxForce = 15;                 // the strongest release passed on, either way
    // Gesture positions are (screen x, 0, screen y) in pixels; lengths count the vertical part too.
    engine::Vec3 finalPosition;
    engine::Vec3 startpos;
    engine::Vec3 endpos;
    engine::Vec3 oldpos;
    float length = 0;  // signed, scaled length of the last gesture; 0 while one runs
    float startTime = 0;
    float mouseMove = 0;
    float force = 0;
    bool SW = false;
    engine::Ref<LevelMenu> levelMenu;

    bool isSwiping() const { return SW || length != 0; }

    void HandleMobileSwipe();
    void HandleMouseSwipe();

    // A gesture needs a touch, and the engine steps every frame while one is down.
    int stepsAtRest() const override { return kAtRest; }

protected:
    void start() override;
    void update() override { HandleMobileSwipe(); }

private:
    // length / elapsed game time, within +-maxForce.
    float strength(float elapsed) const;
    bool onDots_ = false;  // the gesture under way began on the page dots
};
