#pragma once
// The drag line: while the pointer is held on the drawing area, every node under it is pressed, and a
// rubber band runs from the last accepted node to the pointer.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "engine/Ref.h"

class DragDraw : public engine::ComponentOf<DragDraw> {
public:
    engine::Ref<engine::GameObject> fakeline;
    engine::Ref<engine::GameObject> cPickNode;
    engine::Ref<engine::GameObject> linkLine;
    float oriSize = 0;
    engine::Ref<engine::Camera> myCam;
    bool startDraw = false;
    bool picked = false;

    // Without a stroke under way it does nothing.
    int stepsAtRest() const override { return startDraw || picked ? 0 : kAtRest; }

protected:
    void start() override;
    void update() override;
    void onPointerDown() override { startDraw = true; }
    void onPointerUp() override;

private:
    void hideBand();
};
