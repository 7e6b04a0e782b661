/*
 * Decides at each launch whether to ask for a rating, and runs the dialog that asks. One stored
 * integer holds both the launch count and the final answer, so the special values for rated and
 * declined must stay out of the count's reach. start hides the dialog, sets the language, then
 * lets canShowRateIt move the counter and show open the canvas. The three buttons end in hide, and
 * two of them first store a final answer.
 */
#include "services/RateMe.h"

#include <exception>
#include <memory>
#include <vector>

#include "engine/Bind.h"
#include "engine/BackKey.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "services/StoreAddress.h"

void RateMe::awake() {
    if (!instances.claim(*this)) {
        // At once, not at the end of the frame: the copy must never start and count a launch.
        engine().destroyImmediate(gameObject());
        // The object has just been destroyed, so nothing after this point may touch the component.
        return;
    }
    engine().markPersistent(gameObject());
}

void RateMe::start() {
    rateMeCanvas = engine::Ref<engine::Canvas>(gameObject().getComponent<engine::Canvas>());
    // On a phone the back key closes a dialog: here it means "later".
    auto& back = gameObject().addComponent<engine::BackKeyHolder>();
    back.onBack = engine::bindTo(*this, &RateMe::btnRatingRemindMeLater);
    backKey_ = engine::Ref<engine::BackKeyHolder>(&back);
    // Both references must be set by now: hide works through them and skips any that is unset.
    hide();
    Localization* texts = Localization::Instance();
    if (texts) {
        texts->useSystemLanguage();
        engine::log::write("entra");
    }
    engine::log::write("despues entra");
    showPanelRaterMe();
}

void RateMe::showPanelRaterMe() {
    try {
        // The counter is tested first, so it moves on even without a network; a prompt that falls
        // due offline waits for the next round.
        if (canShowRateIt() && checkNetworkAvailability())
            show();
    } catch (const std::exception& e) {
        engine::log::write(std::string("rate prompt: ") + e.what() + "; the dialog stays hidden");
    }
}

// With the defaults 5 and 3, the first launch stores 1 and launches two to five raise it to 5. The
// sixth finds 5, stores 9 and shows the dialog. The next three raise it to 12, and the tenth finds
// 12, stores 9 again and shows it once more.
bool RateMe::canShowRateIt() {
    engine::PreferenceStore& prefs = engine().prefs();
    if (!prefs.hasKey(RATEMEKEY)) {
        prefs.setInt(RATEMEKEY, 1);
        return false;
    }
    const int a = prefs.getInt(RATEMEKEY, 1);
    engine::log::write("counterRater " + std::to_string(a));
    // The count peaks at L + 2 * R + 1, 12 by default; larger settings must keep that below 1000,
    // or a count would read as an answer.
    if (a == kRated || a == kDeclined) return false;
    const int L = initialLaunchCount, R = remindLaterLaunchCount;
    if (a >= L + R) {
        if (a <= L + 2 * R) {
            prefs.setInt(RATEMEKEY, a + 1);
            return false;
        }
        engine::log::write(" repite canGo counterRater " + std::to_string(a));
        prefs.setInt(RATEMEKEY, L + R + 1);
        return true;
    }
    if (a < L) {
        prefs.setInt(RATEMEKEY, a + 1);
        return false;
    }
    engine::log::write("canGo counterRater " + std::to_string(a));
    prefs.setInt(RATEMEKEY, L + R + 1);
    return true;
}

bool RateMe::checkNetworkAvailability() const { return engine().device().networkReachable(); }

bool RateMe::shown() const {
    const engine::Canvas* canvas = rateMeCanvas.get();
    return canvas && canvas->enabled();
}

void RateMe::writeTexts() {
    Localization* texts = Localization::Instance();
    if (!texts) return;
    const std::pair<engine::Ref<engine::Text>*, const char*> labels[] = {
        {&titleText, "rateTitle"}, {&descriptionText, "rateContext"}, {&rateButtonText, "rateYes"},
        {&laterButtonText, "rateLater"}, {&noButtonText, "rateNo"}};
    for (const auto& [label, key] : labels)
        if (engine::Text* t = label->get()) t->text = texts->GetString(key);
}

void RateMe::show() {
    if (layOut) {
        // The list is copied because destroying a part changes the children being walked.
        const std::vector<std::shared_ptr<engine::GameObject>> parts = gameObject().children();
        for (const auto& part : parts) engine().destroyImmediate(*part);
        layOut(*this);
    }
    // Must follow layOut, which may have replaced the labels.
    writeTexts();
    if (engine::Canvas* canvas = rateMeCanvas.get()) canvas->setEnabled(true);
    if (engine::BackKeyHolder* back = backKey_.get()) back->setEnabled(true);
}

void RateMe::hide() {
    if (engine::Canvas* canvas = rateMeCanvas.get()) canvas->setEnabled(false);
    if (engine::BackKeyHolder* back = backKey_.get()) back->setEnabled(false);
}

void RateMe::btnRatingRateIt() {
    GameManager::getInstance().playSfx("click");
    // Stored on the press, whether or not the address is then opened, so the dialog does not
    // return.
    engine().prefs().setInt(RATEMEKEY, kRated);
    storeaddress::open(engine(), getRateURL(), "rateURL");
    hide();
}

void RateMe::btnRatingRemindMeLater() {
    GameManager::getInstance().playSfx("click");
    // Nothing is stored: canShowRateIt already set the counter for the next reminder when it
    // allowed this one.
    hide();
}

void RateMe::btnRatingNoThanks() {
    GameManager::getInstance().playSfx("click");
    engine().prefs().setInt(RATEMEKEY, kDeclined);
    hide();
}
