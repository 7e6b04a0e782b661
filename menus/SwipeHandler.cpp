/*
 * Follows touch 0 through its phases and drives the LevelMenu found on the canvas. Began records
 * the start point and time, Moved shifts the pages by each frame's step, and Ended turns the whole
 * distance into a signed strength for swipePage. The mouse handler keeps the same start, end and
 * length fields but has its own factors and the opposite sign, so the two should not run side by
 * side.
 */
#include "menus/SwipeHandler.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "menus/Helper.h"
#include "menus/LevelMenu.h"

namespace {
engine::Vec3 flat(engine::Vec2 screen) { return {screen.x, 0, screen.y}; }
}  // namespace

void SwipeHandler::start() {
    engine::GameObject* canvas = engine().find("Canvas");
    levelMenu = engine::Ref<LevelMenu>(canvas ? canvas->getComponent<LevelMenu>() : nullptr);
    if (!levelMenu) engine::log::write("SwipeHandler: no LevelMenu on \"Canvas\"; the pages do not follow the finger");
}

// Dividing by the duration makes a quick gesture count for more. With maxForce 15, a length of
// 1.75 over 0.5 s gives 3.5, while over 0.1 s it would give 17.5 and is held to 15.
float SwipeHandler::strength(float elapsed) const {
    // A release in the frame the gesture began (no game time passed, e.g. while the time scale is 0)
    // counts as the strongest flick its direction allows, or none when the finger did not move.
    if (elapsed <= 0) return length == 0 ? 0.0f : (length > 0 ? maxForce : -maxForce);
    return std::clamp(length / elapsed, -maxForce, maxForce);
}

void SwipeHandler::HandleMobileSwipe() {
    const engine::Input& input = engine().input();
    LevelMenu* menu = levelMenu.get();
    if (input.touchCount() == 0 || !menu) return;
    const engine::Touch& touch = input.touch(0);
    // A gesture begun on the page dots is theirs (DotScrub): it goes through the dots, not the pages.
    if (touch.phase == engine::TouchPhase::Began) onDots_ = menu->onPageDots(touch.position);
    // Decided at Began and kept until the next one, so a finger that slides off the dots still
    // does not move the pages.
    if (onDots_) return;
    const engine::Vec3 at = flat(touch.position);
    const auto now = static_cast<float>(engine().time().time());
    const float t = engine().time().deltaTime();
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            startTime = now;
            length = 0;
            finalPosition = {};
            SW = false;
            startpos = at;
            oldpos = startpos;
            break;
        case engine::TouchPhase::Moved:
            SW = true;
            if (handleSwipes && at.x != oldpos.x) {
                // The distance includes the vertical part, but the direction comes from x alone. A
                // step of 10 pixels to the right in a frame of 1/60 s moves the pages by 40 * 10 /
                // 60, about 6.7.
                const float d = (at - oldpos).length();
                menu->move(at.x > oldpos.x ? 40 * d * t : -40 * d * t);
            }
            oldpos = at;
            break;
        case engine::TouchPhase::Stationary: SW = false; break;
        case engine::TouchPhase::Canceled:
            SW = false;
            // A cancelled touch has no usable end point, so a fixed value is passed in place of a
            // measured strength; length is still 0 from Began.
            menu->swipePage(15);
            break;
        case engine::TouchPhase::Ended: {
            endpos = at;
            finalPosition = endpos - startpos;
            const float d = finalPosition.length();
            // Scaled by the time of the release frame: 300 pixels at 1/60 s give 0.35 * 300 / 60 =
            // 1.75, made negative when the finger ended to the left.
            length = 0.35f * d * t;
            if (finalPosition.x < 0) length = -length;
            menu->swipePage(strength(now - startTime));
            break;
        }
    }
}

void SwipeHandler::HandleMouseSwipe() {
    const engine::Input& input = engine().input();
    LevelMenu* menu = levelMenu.get();
    if (!menu) return;
    const auto now = static_cast<float>(engine().time().time());
    if (input.mouseButtonDown()) {
        startTime = now;
        length = 0;
        finalPosition = {};
        startpos = flat(input.pointerPosition());
    }
    if (input.mouseButtonUp()) {
        endpos = flat(input.pointerPosition());
        finalPosition = endpos - startpos;
        const float d = finalPosition.length();
        length = 0.5f * d * engine().time().deltaTime();
        // The mouse's sign runs the other way from the finger's: positive when it ended to the left.
        if (finalPosition.x >= 0) length = -length;
        force = strength(now - startTime);
        if (handleFlicks && std::abs(force) > requiredForceForFlick) {
            if (flickType == FlickType::Inertia)
                engine::log::write("aaaa");
            else
                engine::log::write(length > 0 ? "rrrr" : "lll");
        } else if (force != 0 && lockToClosest) {
            // Reached by a drag too weak for a flick, or by any drag when flicks are off. A click
            // without movement has force 0 and leaves the pages alone.
            engine::log::write("stop");
            LevelMenu::islock = false;
            menu->swipePage(15);
        }
    }
    mouseMove = Helper::GetMouseAxis(MouseAxis::x);
    if (handleSwipes && input.mouseButton() && mouseMove != 0) {
        menu->move(mouseMove * 10);
        LevelMenu::islock = true;
    }
}
