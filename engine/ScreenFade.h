#pragma once
// The screen fade of the menus and the play screen: a full-screen black image in front of every control.
// Opening: shown opaque, cleared over 1 s, then hidden. Closing: darkened from clear over 1 s, then the
// controller loads the next scene. A screen may ask for shorter fades (none at all: each is over a frame later). A closing fade asked while the mask is shown (the opening fade or another
// closing fade under way) is dropped.
//
// A fading screen controller derives from FadingScreen<itself> beside its component base, which gives it the
// five operations once for all (`fadeOut`, `fadeIn`, `OnUpdateTween`, `fadeOutOver`, `fadeInOver`), and its
// scene sets `mask`. The tween calls the controller's OnUpdateTween and fadeOutOver / fadeInOver, and ends
// with the controller.
#include <functional>
#include <string>

#include "engine/Bind.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Tween.h"
#include "engine/UI.h"

namespace engine {

class ScreenFade {
public:
    static constexpr float kSeconds = 1.0f;

    Ref<Image> mask;
    float seconds = kSeconds;  // of each fade
    // The level select's fades run while the game's time scale is 0; the others stand still with it.
    bool ignoreTimeScale = false;

    template <class Controller>
    void open(Controller& controller) {
        if (Tween* t = run(controller, 1, 0, bindTo(controller, &Controller::OnUpdateTween)))
            t->onComplete(bindTo(controller, &Controller::fadeOutOver));
    }
    // False when the request is dropped.
    template <class Controller>
    bool close(Controller& controller, const std::string& sceneName) {
        if (shown()) return false;
        if (!mask) {
            // A screen without its mask still moves on, only without the fade.
            noMask(controller, "closing");
            controller.fadeInOver(sceneName);
            return true;
        }
        Tween* darkening = run(controller, 0, 1, bindTo(controller, &Controller::OnUpdateTween));
        closing_ = darkening->handle();
        darkening->onComplete(bindTo(controller, &Controller::fadeInOver), sceneName);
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

template <class Self>
class FadingScreen {
public:
    Ref<Image> mask;  // the full-screen black image of the fades, set by the scene

    // The opening fade, and the closing fade that ends by loading `sceneName`; both take `seconds`.
    void fadeOut(float seconds = ScreenFade::kSeconds) {
        fade_.mask = mask;
        fade_.seconds = seconds;
        fade_.open(self());
    }
    void fadeIn(const std::string& sceneName) {
        fade_.mask = mask;
        fade_.close(self(), sceneName);
    }
    // One step of either fade, the end of the opening one and the end of the closing one.
    void OnUpdateTween(float value) { fade_.setAlpha(value); }
    void fadeOutOver() { fade_.hide(); }
    void fadeInOver(const std::string& sceneName) { self().engine().loadScene(sceneName); }

protected:
    ScreenFade fade_;

private:
    Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace engine
