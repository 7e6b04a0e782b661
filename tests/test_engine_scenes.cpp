// Scene requests: the last one wins, and a start in an asked-for scene after the game's own start-up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Headless.h"
#include "StartupScenes.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// With background set, ask() goes through loadSceneAsync; otherwise it goes through loadScene. A
// default Request has a null scene name, so both must be filled in before start() runs.
struct Request {
    bool background;
    const char* scene;
};

struct RequestCase {
    const char* name;
    Request first, second;
    int framesUntilSwitch;  // the frame whose scene switch shows the winner
};

// A screen whose controller asks for two scenes in one frame step, as a fade ending beside a back key would.
struct AsksTwice : ComponentOf<AsksTwice> {
    Request first{}, second{};
    void ask(const Request& r) { r.background ? engine().loadSceneAsync(r.scene) : engine().loadScene(r.scene); }
    // Both requests go out from one start() call, so no scene switch can fall between them.
    void start() override {
        ask(first);
        ask(second);
    }
};

class LastSceneRequest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(LastSceneRequest, WinsAndTheOtherIsNeverBuilt) {
    const RequestCase& c = GetParam();
    // Declared before h, so it outlives the engine whose scene builders write to it by reference.
    std::vector<std::string> built;
    Headless h;
    for (const char* name : {"A", "B"})
        h.e().registerScene(name, [&built, name](Engine& e) {
            built.push_back(name);
            e.create(std::string("in") + name);
        });
    h.e().registerScene("Menu", [&c](Engine& e) {
        auto& asks = e.create("PanelMain").addComponent<AsksTwice>();
        // Set after addComponent has returned: the test relies on start() running later than that,
        // as it would otherwise ask for null names.
        asks.first = c.first;
        asks.second = c.second;
    });
    h.load("Menu");
    // With framesUntilSwitch at 1 this steps zero frames, and the check below then only confirms
    // that load() left Menu on show.
    h.frames(c.framesUntilSwitch - 1);
    EXPECT_EQ(h.e().currentSceneName(), "Menu");
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), c.second.scene);
    // Extra frames give the losing request time to surface; had it only been delayed, built would
    // hold two names.
    h.frames(5);
    EXPECT_EQ(built, std::vector<std::string>{c.second.scene});
    EXPECT_NE(h.e().find(std::string("in") + c.second.scene), nullptr);
}

// The second request alone decides the count. A winning loadScene shows in the frame that asked
// for it, so 1; a winning loadSceneAsync shows one frame later, so 2, whatever came first.
INSTANTIATE_TEST_SUITE_P(
    Orders, LastSceneRequest,
    ::testing::Values(RequestCase{"AtOnceThenBackground", {false, "A"}, {true, "B"}, 2},
                      RequestCase{"BackgroundThenAtOnce", {true, "A"}, {false, "B"}, 1},
                      RequestCase{"BackgroundThenBackground", {true, "A"}, {true, "B"}, 2},
                      RequestCase{"AtOnceThenAtOnce", {false, "A"}, {false, "B"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineScenes, AnUnknownSceneLeavesThePendingRequestStanding) {
    Headless h;
    h.e().registerScene("Menu", [](Engine&) {});
    h.e().registerScene("Game", [](Engine& e) { e.create("board"); });
    h.load("Menu");
    LogCapture log;
    h.e().loadSceneAsync("Game");
    // Misspelt on purpose. If a failed lookup cleared or replaced the pending request, Game would
    // not be on show after the two frames.
    h.e().loadScene("Gmae");
    h.frames(2);
    EXPECT_EQ(h.e().currentSceneName(), "Game");
    EXPECT_TRUE(log.containsPart("Gmae"));
}

struct StartCase {
    const char* name;
    const char* start;
    // An empty string asks for no scene.
    const char* requested;
    std::vector<std::string> built;  // every scene built, in order; the last one is on show
};

class StartAt : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartAt, TheAskedForSceneFollowsTheStartUpAndStays) {
    const StartCase& c = GetParam();
    StartupScenes s;
    Headless h;
    s.registerAll(h.e());
    LogCapture log;
    // The callback has to run before Game's builder, which is where levelWhenGameBuilt takes the 7
    // checked below.
    h.e().startAt(c.start, c.requested, [&s] { s.level = 7; });
    h.frames(10);
    EXPECT_EQ(s.built, c.built);
    EXPECT_EQ(h.e().currentSceneName(), c.built.back());
    // The start-up's surviving object has started once and stays, whichever scene is on show.
    EXPECT_EQ(s.musicStarts, 1);
    EXPECT_NE(h.e().find("music"), nullptr);
    if (c.built.back() == "Game") {
        EXPECT_EQ(s.levelWhenGameBuilt, 7);
    }
    // An equality, so it checks both ways: the name is logged when Nowhere was asked for and is
    // absent in the other cases.
    EXPECT_EQ(log.containsPart("Nowhere"), std::string(c.requested) == "Nowhere");
}

// mainMenu and MainMenu are two scenes that differ only in case. In the first row Game takes the
// place of MainMenu, where the same start-up ends when nothing is asked for.
INSTANTIATE_TEST_SUITE_P(
    StartUps, StartAt,
    ::testing::Values(StartCase{"SplashThenMusicSceneThenGame", "Splash", "Game", {"Splash", "mainMenu", "Game"}},
                      StartCase{"MusicInTheStartSceneThenGame", "Boot", "Game", {"Boot", "Game"}},
                      StartCase{"NoneAskedGoesWhereTheStartUpLeads", "Splash", "", {"Splash", "mainMenu", "MainMenu"}},
                      StartCase{"TheStartSceneAskedForIsTheStart", "Boot", "Boot", {"Boot", "MainMenu"}},
                      StartCase{"AnUnknownSceneIsLoggedAndIgnored", "Splash", "Nowhere", {"Splash", "mainMenu", "MainMenu"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EngineScenes, ALaterRequestFromTheAskedForSceneIsFollowed) {
    StartupScenes s;
    Headless h;
    s.registerAll(h.e());
    h.e().startAt("Splash", "Game");
    h.frames(3);
    ASSERT_EQ(h.e().currentSceneName(), "Game");
    // The start-up's redirection must be used up by now, or this request would lead back to Game.
    // It is made between steps, so one frame is enough.
    h.e().loadSceneAsync("MainMenu");  // the play screen's way back to the menu
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), "MainMenu");
}

}  // namespace
