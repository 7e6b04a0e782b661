/*
 * Spaces the variant's page containers by the view's pixel width and doubles its buttons.
 */
#include "menus/LevelMenu1.h"

#include "engine/Engine.h"
#include "menus/SwipeSpace.h"

void LevelMenu1::awake() { gap = static_cast<float>(swipe_space::widthPixels(engine().view())) / 8.5f; }

void LevelMenu1::prepareBuild(engine::GameObject& first) { first.setLocalScale({1, 1, 1}); }

engine::GameObject& LevelMenu1::copyPage(engine::GameObject& first, int n, float) {
    engine::GameObject& copy = engine().clone(first, first.parent());
    // The distance is counted in screen pixels, then converted: page 2 lies 2 * 8 + 1 = 17 gaps,
    // two view widths, from the first.
    const float shift = swipe_space::canvasFromPixels(engine().view(), gap * static_cast<float>(n * perpage + 1));
    copy.setPosition(first.position() + engine::Vec3{shift, 0, 0});
    return copy;
}

void LevelMenu1::scaleButton(engine::GameObject& button, engine::GameObject& container) {
    button.setLocalScale({2, 2, 1});
    container.setLocalScale({1, 1, 1});
}
