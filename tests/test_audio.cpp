// Sounds by name on the surviving "music" object: the effect registry, the background music, the trim of
// one-shot sources, the first start that brings up the main menu, and the back key on every screen.
#include <gtest/gtest.h>

#include "Headless.h"
#include "engine/Log.h"
#include "game/GameData.h"
#include "game/SceneNames.h"
#include "services/GameManager.h"
#include "services/musicScript.h"

namespace {

class Audio : public ::testing::Test {
protected:
    void SetUp() override {
        // The sound switches live in a process-wide object, so they are reset before anything
        // plays.
        GameData::getInstance() = GameData();
        h.e().registerScene("Start", [](engine::Engine& e) { e.create("music").addComponent<musicScript>(); });
        for (const char* name : {scenes::kMainMenu, scenes::kLevelMenu, scenes::kGame, scenes::kLoading, scenes::kGameVariant})
            h.e().registerScene(name, [this, name](engine::Engine& e) {
                ++built[name];
                // Has no component on it, so a message sent to it finds no receiver; the back key
                // cases look for exactly that log line.
                e.create("PanelFade");
            });
        h.load("Start");
        h.frames(1);  // the music object starts
    }
    GameManager& hub() { return GameManager::getInstance(); }
    // Works only once the music object has started and the hub has found it, because the pointers
    // are not checked.
    musicScript& script() { return *hub().music->getComponent<musicScript>(); }
    // Voices that were stopped stay in the list, so they are counted by their flag and not by the
    // list's size.
    int playing() const {
        int n = 0;
        for (const auto& v : h.audio.voices()) n += v.playing;
        return n;
    }
    Headless h;
    std::map<std::string, int> built;
};

}  // namespace

TEST_F(Audio, FirstStartSurvivesAndBringsUpTheMainMenuOnce) {
    // The background load requested by the first start ends within these two frames.
    h.frames(2);
    EXPECT_EQ(h.e().currentSceneName(), scenes::kMainMenu);
    EXPECT_EQ(built[scenes::kMainMenu], 1);
    ASSERT_TRUE(hub().music);
    EXPECT_TRUE(musicScript::loaded());
    // A scene with a second music object: the copy neither survives nor loads anything.
    h.e().registerScene("Again", [](engine::Engine& e) { e.create("music").addComponent<musicScript>(); });
    h.load("Again");
    h.frames(3);
    EXPECT_EQ(h.e().currentSceneName(), "Again");
    h.load(scenes::kGame);
    int musicObjects = 0;
    h.e().forEachObject([&](engine::GameObject& o) { musicObjects += o.name() == "music"; });
    EXPECT_EQ(musicObjects, 1);
}

// Every effect gets its own source in asgroups, but currentSFX and sfxdic record just the first
// per name. Three clicks thus give three sources and one registration, and stopAllSFX clears both
// registries so the next click registers again.
TEST_F(Audio, EffectsRegisterTheFirstSourcePerNameUntilStopped) {
    engine::SoundSource* first = hub().playSfx("click");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(hub().playSfx("click"), first);
    hub().playSfx("click");
    EXPECT_EQ(h.audio.playCount("click"), 3);
    EXPECT_EQ(script().asgroups.size(), 3u);
    EXPECT_EQ(hub().currentSFX.size(), 1u);
    EXPECT_EQ(hub().sfxdic.at("click"), 1);
    hub().stopAllSFX();
    EXPECT_TRUE(hub().currentSFX.empty() && hub().sfxdic.empty());
    hub().playSfx("click");
    EXPECT_EQ(hub().currentSFX.size(), 1u);

    // The switch is inverted: 1 silences the effects and 0 lets them play.
    GameData::getInstance().isSfxOn = 1;
    EXPECT_EQ(hub().playSfx("click"), nullptr);
    // Three clicks before stopAllSFX and one after it; the silenced call adds none.
    EXPECT_EQ(h.audio.playCount("click"), 4);
    GameData::getInstance().isSfxOn = 0;
    engine::LogCapture log;
    EXPECT_EQ(hub().playSfx("no_such_sound"), nullptr);
    EXPECT_TRUE(log.containsPart("sound/no_such_sound"));
}

TEST_F(Audio, MusicLoopsReusesItsSourceAndFollowsTheSwitch) {
    // Inverted like the effects' switch: 1 means that no music starts.
    GameData::getInstance().isSoundOn = 1;
    hub().playMusic("bgmusic", false);
    EXPECT_EQ(h.audio.playCount("bgmusic"), 0);
    GameData::getInstance().isSoundOn = 0;
    hub().playMusic("bgmusic", false);
    ASSERT_EQ(h.audio.playCount("bgmusic"), 1);
    engine::SoundSource* source = hub().bgMusic.get();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(h.audio.voices().back().loop);
    EXPECT_FLOAT_EQ(h.audio.voices().back().volume, 0.6f);
    EXPECT_EQ(hub().musicName, "bgmusic");
    EXPECT_TRUE(script().asgroups.empty());  // loops are never trimmed

    hub().playMusic("bgmusic", false);  // already the music: untouched
    EXPECT_EQ(h.audio.playCount("bgmusic"), 1);
    hub().playMusic("bgmusic", true);  // forced: the same source starts again
    EXPECT_EQ(h.audio.playCount("bgmusic"), 2);
    EXPECT_EQ(hub().bgMusic.get(), source);

    hub().stopBGMusic();
    EXPECT_EQ(hub().musicName, "");
    EXPECT_EQ(playing(), 0);
    hub().playMusic("bgmusic", false);
    // The third start, after the first and the forced one. Stopping cleared the name, so an
    // unforced call plays again, on the source kept from before.
    EXPECT_EQ(h.audio.playCount("bgmusic"), 3);
    EXPECT_EQ(hub().bgMusic.get(), source);
    EXPECT_TRUE(h.audio.voices().back().playing);
    EXPECT_FLOAT_EQ(h.audio.voices().back().volume, 0.6f);

    // A name that does not start with "bg" plays but does not become the music.
    hub().playMusic("win", false);
    EXPECT_EQ(hub().musicName, "bgmusic");
    EXPECT_EQ(h.audio.playCount("win"), 1);
}

// Stopping by name sets the entry to 0 and leaves the old source in currentSFX. Playing the name
// again adds a new source, so the list holds push, the stopped click and the new click.
TEST_F(Audio, StopMusicStopsTheFirstSourceOfThatClipAndMarksIt) {
    hub().playSfx("push");
    hub().playSfx("click");
    hub().stopMusic("click");
    EXPECT_EQ(hub().sfxdic.at("click"), 0);
    EXPECT_EQ(hub().sfxdic.at("push"), 1);
    hub().playSfx("click");  // registered again after its stop
    EXPECT_EQ(hub().currentSFX.size(), 3u);
}

TEST_F(Audio, ThirtyOneEffectsAreTrimmedToSixteenWithinATenthOfASecond) {
    for (int i = 0; i < 31; ++i) hub().playSfx(i % 2 ? "click" : "push");
    // Index 15 is the sixteenth. The trim drops the oldest 15 of 31, so this source must end up at
    // the front.
    engine::SoundSource* sixteenth = script().asgroups[15].get();
    h.frames(6);  // 0.1 s of game time
    EXPECT_EQ(script().asgroups.size(), 16u);
    EXPECT_EQ(script().sources().size(), 16u);
    EXPECT_EQ(script().asgroups.front().get(), sixteenth);
    EXPECT_FALSE(hub().currentSFX.front());  // the registered first source went with the trim
    hub().stopAllSFX();                      // and stopping skips it

    // 16 left plus 14 new make 30, which is the limit itself; the trim starts at 31.
    for (int i = 0; i < 14; ++i) hub().playSfx("click");  // 30: not more than 30, nothing goes
    h.frames(12);
    EXPECT_EQ(script().asgroups.size(), 30u);
}

// The trim's clock is scaled time: sixty frames at scale 0 remove nothing, and it happens soon
// after the scale returns to 1.
TEST_F(Audio, TrimWaitsForGameTime) {
    for (int i = 0; i < 31; ++i) hub().playSfx("click");
    h.e().time().setTimeScale(0);
    h.frames(60);
    EXPECT_EQ(script().asgroups.size(), 31u);
    h.e().time().setTimeScale(1);
    h.frames(7);
    EXPECT_EQ(script().asgroups.size(), 16u);
}

// The hub looks for the music object when it is first made. Made too early, it stays without one
// for the life of that engine, so the second half lets the object start before asking for the hub.
TEST(AudioWithoutMusic, HubMadeBeforeTheMusicObjectStaysSilentAndANewEngineStartsOver) {
    {
        Headless h;
        GameManager::getInstance();  // no "music" yet
        h.e().create("music").addComponent<musicScript>();
        h.frames(1);
        EXPECT_EQ(GameManager::getInstance().playSfx("click"), nullptr);
        EXPECT_EQ(h.audio.playCount("click"), 0);
    }
    Headless h;
    h.e().create("music").addComponent<musicScript>();
    // The flag is set by the music object's start, not by adding the component, and does not carry
    // over from the engine destroyed above.
    EXPECT_FALSE(musicScript::loaded());
    h.frames(1);
    EXPECT_TRUE(musicScript::loaded());
    EXPECT_NE(GameManager::getInstance().playSfx("click"), nullptr);
    EXPECT_EQ(h.audio.playCount("click"), 1);
}

struct BackKeyCase {
    const char* scene;
    const char* goesTo;  // "" when the screen stays
};
void PrintTo(const BackKeyCase& c, std::ostream* os) { *os << c.scene << " to " << (*c.goesTo ? c.goesTo : "nowhere"); }
class BackKey : public Audio, public ::testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKey, MovesAtOnceWithEffectsStopped) {
    // The main menu's background load has to finish first, or it could replace the screen under
    // test.
    h.frames(2);  // the main menu is up
    h.load(GetParam().scene);
    // Forgets the screens built so far, so the counts below cover only what the back key brings
    // up.
    built.clear();
    hub().playSfx("click");
    // A paused game must not stop the key from working, and the key sets the scale back to 1 even
    // where the screen stays.
    h.e().time().setTimeScale(0);
    engine::LogCapture log;
    h.e().post(engine::InputEvent::back());
    h.frames(1);
    EXPECT_FLOAT_EQ(h.e().time().timeScale(), 1);
    EXPECT_TRUE(log.contains(GetParam().scene));
    const std::string to = GetParam().goesTo;
    EXPECT_EQ(h.e().currentSceneName(), to.empty() ? GetParam().scene : to);
    // For a screen that stays, the key is the empty string, which no scene was registered under,
    // so its count is 0.
    EXPECT_EQ(built[to], to.empty() ? 0 : 1);
    // Effects are cut only when the screen changes; where it stays, the click remains registered.
    EXPECT_EQ(hub().currentSFX.empty(), !to.empty());
    // Only the main menu sends exit to PanelFade, so the line must be there for that screen and
    // missing for the others.
    EXPECT_EQ(log.contains("message: exit sent to PanelFade has no receiver"), GetParam().scene == std::string(scenes::kMainMenu));
}

// The play screen leads to the level select and that to the main menu; the other three stay. The
// index in the generated name keeps the names unique.
INSTANTIATE_TEST_SUITE_P(Screens, BackKey,
                         ::testing::Values(BackKeyCase{scenes::kGame, scenes::kLevelMenu}, BackKeyCase{scenes::kLevelMenu, scenes::kMainMenu},
                                           BackKeyCase{scenes::kMainMenu, ""}, BackKeyCase{scenes::kLoading, ""},
                                           BackKeyCase{scenes::kGameVariant, ""}),
                         [](const auto& info) { return std::string(info.param.scene) + "_" + std::to_string(info.index); });
