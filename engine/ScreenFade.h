#pragma once
// The screen fade of the menus and the play screen: a full-screen black image in front of every control.
// Opening: shown opaque, cleared over 1 s, then hidden. Closing: darkened from clear over 1 s, then the
// controller loads the next scene. A closing fade asked while the mask is shown (the opening fade or another
// closing fade under way) is dropped.
//
// Each fading controller keeps its five operations and lets them call this:
//   void fadeOut()                          { fade.open(*this); }
//   void fadeIn(const std::string& s)       { fade.close(*this, s); }
//   void OnUpdateTween(float v)             { fade.setAlpha(v); }
//   void fadeOutOver()                      { fade.hide(); }
//   void fadeInOver(const std::string& s)   { engine().loadScene(s); }
// The tween calls the controller's OnUpdateTween and fadeOutOver / fadeInOver, and ends with the controller.
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace engine {

class ScreenFade {
public:
    static constexpr float kSeconds = 1.0f;

    Ref<Image> mask;
    // The level select's fades run while the game's time scale is 0; the others stand still with it.
    bool ignoreTimeScale = false;

    template <class Controller>
    void open(Controller& controller) {
        Ref<Controller> self(&controller);
        if (Tween* t = run(controller, 1, 0, [self](float v) { self->OnUpdateTween(v); }))
            t->onComplete([self] { self->fadeOutOver(); });
    }
    // False when the request is dropped.
    template <class Controller>
    bool close(Controller& controller, const std::string& sceneName) {
        if (shown()) return false;
        Ref<Controller> self(&controller);
        if (!mask) {
            // A screen without its mask still moves on, only without the fade.
            noMask(controller, "closing");
            controller.fadeInOver(sceneName);
            return true;
        }
        Tween* darkening = run(controller, 0, 1, [self](float v) { self->OnUpdateTween(v); });
        closing_ = darkening->handle();
        darkening->onComplete([self](const std::string& scene) { self->fadeInOver(scene); }, sceneName);
        return true;
    }

    // One step of either fade: black at this alpha.
    void setAlpha(float alpha);
    // The end of the opening fade: the controls are uncovered.
    void hide();
    // The mask's image is enabled and its object active.
    bool shown() const;
    // The closing fade is darkening the screen: the screen is on its way out.
    bool closing() const { return closing_.running(); }

private:
    TweenHandle closing_;
    // The tween of one fade, owned by the controller so it ends with it; none without a mask.
    Tween* run(const Component& owner, float from, float to, std::function<void(float)> step);
    static void noMask(const Component& owner, const char* which);
};

}  // namespace engine
