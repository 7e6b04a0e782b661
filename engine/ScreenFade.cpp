/*
 * Fades the screen by tweening the alpha of the mask image. The tween starter shows the mask, sets
 * the first alpha and hands the tween back, so that the header's opening and closing fades can
 * attach their own completion. Without a mask the setters do nothing and the starter returns null.
 */
#include "engine/ScreenFade.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

void ScreenFade::setAlpha(float alpha) {
    if (Image* image = mask.get()) image->color = {0, 0, 0, alpha};
}

void ScreenFade::hide() {
    if (Image* image = mask.get()) image->gameObject().setActive(false);
}

bool ScreenFade::shown() const {
    const Image* image = mask.get();
    return image && image->enabled() && image->gameObject().activeInHierarchy();
}

void ScreenFade::noMask(const Component& owner, const char* which) {
    log::write(std::string("fade: ") + owner.gameObject().path() + " has no mask image; the " + which + " fade is skipped");
}

Tween* ScreenFade::run(const Component& owner, float from, float to, std::function<void(float)> step) {
    Image* image = mask.get();
    if (!image) {
        noMask(owner, "opening");
        return nullptr;
    }
    GameObject& object = image->gameObject();
    object.setActive(true);
    // Set at once because the tween's first step comes a frame later; until then the mask would
    // show its previous alpha.
    setAlpha(from);
    return &owner.engine()
                .tweens()
                .value(object, from, to, seconds)
                .ownedBy(owner)
                .ignoreTimeScale(ignoreTimeScale)
                .onUpdate(std::move(step));
}

}  // namespace engine
