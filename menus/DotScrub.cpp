#include "menus/DotScrub.h"

#include "engine/Engine.h"
#include "menus/LevelPages.h"

void DotScrub::update() {
    LevelPages* p = pages.get();
    const engine::Input& input = engine().input();
    if (!p || input.touchCount() == 0) {
        scrubbing_ = false;
        return;
    }
    const engine::Touch& touch = input.touch(0);
    if (touch.phase == engine::TouchPhase::Began) scrubbing_ = p->onPageDots(touch.position);
    if (!scrubbing_) return;
    if (touch.phase == engine::TouchPhase::Canceled) {
        scrubbing_ = false;
        return;
    }
    // Along the band, and past its ends too while the finger stays down: the nearest dot is the page.
    const int dot = p->nearestDot(touch.position);
    if (dot >= 0 && dot != p->page) p->showPage(dot);
    if (touch.phase == engine::TouchPhase::Ended) scrubbing_ = false;
}
