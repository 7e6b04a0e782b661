#pragma once
// The rate-the-game dialog. It counts launches in the preference "CounterRater" and, once per launch at most,
// shows itself: first after `initialLaunchCount` launches, then every `remindLaterLaunchCount` + 1, until the
// player rates (1000) or declines (2000). Only with a network. One per run; it survives scene loads.
#include <functional>
#include <string>

#include "engine/BackKey.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Singleton.h"
#include "engine/UI.h"
#include "game/Keys.h"

class RateMe : public engine::ComponentOf<RateMe> {
public:
    static constexpr const char* RATEMEKEY = keys::counterRater;
    static constexpr int kRated = 1000;
    static constexpr int kDeclined = 2000;

    RateMe() = default;
    RateMe(const RateMe& o)
        : ComponentOf(o), titleText(o.titleText), descriptionText(o.descriptionText), rateButtonText(o.rateButtonText),
          laterButtonText(o.laterButtonText), noButtonText(o.noButtonText), initialLaunchCount(o.initialLaunchCount),
          remindLaterLaunchCount(o.remindLaterLaunchCount), appId(o.appId), rateURL(o.rateURL), layOut(o.layOut) {}
    RateMe& operator=(const RateMe&) = delete;

    engine::Ref<engine::Text> titleText, descriptionText, rateButtonText, laterButtonText, noButtonText;
    int initialLaunchCount = 5;
    int remindLaterLaunchCount = 3;
    std::string appId;
    std::string rateURL;
    engine::Ref<engine::Canvas> rateMeCanvas;
    // Lays the dialog's parts on its canvas (the scene's builder gives it), each time it shows: so it opens
    // in the look the player has then, high contrast and text size, as a screen opened then would.
    std::function<void(RateMe&)> layOut;

    void showPanelRaterMe();
    // Whether this launch shows the dialog; moves the counter on.
    bool canShowRateIt();
    bool checkNetworkAvailability() const;
    void btnRatingRateIt();
    void btnRatingRemindMeLater();
    void btnRatingNoThanks();
    std::string getRateURL() const { return rateURL + appId; }
    bool shown() const;

protected:
    void awake() override;
    void start() override;

private:
    void show();
    void hide();
    void writeTexts();
    engine::Ref<engine::BackKeyHolder> backKey_;  // held while the dialog shows
    static inline engine::InstancePerEngine<RateMe> instances;  // one per run of the engine
};
