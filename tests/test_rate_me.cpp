// The rate prompt: the launch counter decides each launch, the network test comes after it, and the three
// buttons end or postpone the asking.
#include <gtest/gtest.h>

#include <optional>

#include "Headless.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Settings.h"
#include "scenes/SceneTable.h"
#include "services/Const.h"
#include "services/StoreAddress.h"
#include "services/Localization.h"
#include "services/RateMe.h"
#include "services/musicScript.h"

namespace {

// One launch of the game: the dialog as the splash makes it, beside the texts and the music object.
class Launch {
public:
    explicit Launch(std::optional<int> stored, bool online = true) {
        GameData::getInstance() = GameData();
        if (stored) h.prefs.setInt(RateMe::RATEMEKEY, *stored);
        h.device.online = online;
        h.e().registerScene("Start", [](engine::Engine& e) {
            e.create("Localization").addComponent<Localization>().languages.push_back(*e.resources().text("lang/en"));
            e.create("music").addComponent<musicScript>();
            scenes::buildRatePrompt(e);
        });
        h.load("Start");
        h.frames(1);
    }
    RateMe& prompt() { return *h.e().findComponent<RateMe>(); }
    std::optional<int> counter() const {
        if (!h.prefs.hasKey(RateMe::RATEMEKEY)) return std::nullopt;
        return h.prefs.getInt(RateMe::RATEMEKEY, -1);
    }
    Headless h;
};

struct CounterCase {
    std::optional<int> stored;
    bool online;
    bool shows;
    int stores;
};
void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << "stored " << (c.stored ? std::to_string(*c.stored) : std::string("none")) << (c.online ? ", online" : ", offline");
}

class LaunchCounter : public ::testing::TestWithParam<CounterCase> {};

}  // namespace

TEST_P(LaunchCounter, DecidesTheDialogAndMovesTheCounter) {
    const CounterCase& c = GetParam();
    Launch launch(c.stored, c.online);
    EXPECT_EQ(launch.prompt().shown(), c.shows);
    EXPECT_EQ(launch.counter(), c.stores);
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, LaunchCounter,
    ::testing::Values(CounterCase{std::nullopt, true, false, 1},  // the very first launch
                      CounterCase{1, true, false, 2}, CounterCase{4, true, false, 5},
                      CounterCase{5, true, true, 9},    // the sixth launch asks
                      CounterCase{5, false, false, 9},  // due without network: the turn is used up
                      CounterCase{6, true, true, 9}, CounterCase{8, true, false, 9}, CounterCase{9, true, false, 10},
                      CounterCase{11, true, false, 12}, CounterCase{12, true, true, 9},  // and again every fourth
                      CounterCase{1000, true, false, 1000},                              // rated: never again
                      CounterCase{2000, true, false, 2000}),                             // declined: never again
    [](const auto& info) {
        const CounterCase& c = info.param;
        return (c.stored ? "stored" + std::to_string(*c.stored) : std::string("absent")) + (c.online ? "" : "_offline");
    });

TEST(RatePrompt, LabelsComeFromTheTextsAndTheDialogCoversTheScreen) {
    Launch launch(5);
    RateMe& p = launch.prompt();
    EXPECT_EQ(p.titleText->text, Localization::Instance()->GetString("rateTitle"));
    EXPECT_EQ(p.noButtonText->text, Localization::Instance()->GetString("rateNo"));
    EXPECT_NE(p.rateButtonText->text, "rateYes");
    EXPECT_EQ(p.gameObject().getComponent<engine::Canvas>()->enabled(), true);
}

// The shipped review page is a placeholder: the button tells the player instead of opening it.
TEST(RatePrompt, RateEndsTheAskingAndOpensOnlyARealReviewPage) {
    Launch launch(5);
    launch.prompt().btnRatingRateIt();
    EXPECT_EQ(launch.counter(), 1000);
    EXPECT_FALSE(storeaddress::isReal(Const::rateURL() + std::to_string(Const::appid())));
    EXPECT_TRUE(launch.h.device.openedUrls.empty());
    EXPECT_EQ(launch.h.e().notice(), Localization::Instance()->GetString("storeUnset"));
    EXPECT_FALSE(launch.prompt().shown());
    EXPECT_EQ(launch.h.audio.playCount("click"), 1);
}

TEST(RatePrompt, LaterKeepsTheCounterAndNoThanksEndsTheAsking) {
    {
        Launch later(5);
        later.prompt().btnRatingRemindMeLater();
        EXPECT_EQ(later.counter(), 9);
        EXPECT_FALSE(later.prompt().shown());
    }
    Launch no(5);
    no.prompt().btnRatingNoThanks();
    EXPECT_EQ(no.counter(), 2000);
    EXPECT_TRUE(no.h.device.openedUrls.empty());
}

TEST(RatePrompt, ASecondPromptInALaterSceneRemovesItselfBeforeItCounts) {
    Launch launch(2);
    EXPECT_EQ(launch.counter(), 3);
    launch.h.e().registerScene("Again", [](engine::Engine& e) { scenes::buildRatePrompt(e); });
    launch.h.load("Again");
    launch.h.frames(2);
    EXPECT_EQ(launch.counter(), 3);
    int prompts = 0;
    launch.h.e().forEachObject([&](engine::GameObject& o) { prompts += o.getComponent<RateMe>() != nullptr; });
    EXPECT_EQ(prompts, 1);
}

// Laid out as it shows, the dialog takes the look the player has then: high contrast's outlines and the
// large text's taller title come and go with the settings, with no part of an earlier showing left over.
TEST(RatePrompt, ShowsInTheLookOfTheMomentItOpens) {
    Launch launch(5);
    engine::Engine& e = launch.h.e();
    const auto showAgain = [&](bool highContrast, bool largeText) {
        launch.prompt().btnRatingRemindMeLater();
        Settings s = Settings::read(launch.h.prefs);
        s.highContrast = highContrast;
        s.largeText = largeText;
        s.write(launch.h.prefs);
        launch.h.prefs.setInt(RateMe::RATEMEKEY, 5);
        launch.prompt().showPanelRaterMe();
        launch.h.frames(1);
        ASSERT_TRUE(launch.prompt().shown());
    };
    const auto expectLook = [&](bool highContrast, bool largeText, const char* when) {
        int buttons = 0;
        e.forEachObject([&](engine::GameObject& o) { buttons += o.name() == "btnRate"; });
        EXPECT_EQ(buttons, 1) << when;
        EXPECT_EQ(e.find("btnRate")->child("outline") != nullptr, highContrast) << when;
        EXPECT_FLOAT_EQ(e.find("rateTitle")->getComponent<engine::Text>()->fontSize, 44 * (largeText ? Settings::kLargeText : 1)) << when;
        EXPECT_EQ(launch.prompt().titleText->text, Localization::Instance()->GetString("rateTitle")) << when;
    };
    expectLook(false, false, "at the launch");
    showAgain(true, true);
    expectLook(true, true, "after high contrast and large text were chosen");
    showAgain(false, false);
    expectLook(false, false, "after both were turned off");
}
