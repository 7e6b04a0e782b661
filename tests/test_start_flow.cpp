// The game's start: the splash hands over to the loading screen, the music object survives and brings up
// the main menu, and the texts follow the device language from the first screen on.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Headless.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "game/SceneNames.h"
#include "scenes/SceneTable.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "services/musicScript.h"

namespace {

class StartFlow : public ::testing::Test {
protected:
    void SetUp() override { scenes::registerAll(h.e()); }
    std::string text(const char* object) {
        engine::GameObject* o = h.e().find(object);
        return o && o->getComponent<engine::Text>() ? o->getComponent<engine::Text>()->text : "<none>";
    }
    Headless h;
};

}  // namespace

TEST_F(StartFlow, SplashLoadingScreenThenTheMainMenuWithTheMusicKept) {
    h.device.language = "fr";
    h.prefs.setInt("levelScore_0", 80);
    h.prefs.setInt("levelScore_1", 45);
    h.load(scenes::kStartScene);
    EXPECT_EQ(text("loading"), "Chargement…");
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), scenes::kLoading);
    EXPECT_EQ(text("loading"), "Chargement…");
    h.frames(1);  // the music object starts and asks for the main menu, ready a frame later
    EXPECT_EQ(h.e().currentSceneName(), scenes::kLoading);
    h.frames(1);
    EXPECT_EQ(h.e().currentSceneName(), scenes::kMainMenu);
    h.frames(5);
    EXPECT_EQ(h.e().currentSceneName(), scenes::kMainMenu);
    engine::GameObject* music = h.e().find("music");
    ASSERT_NE(music, nullptr);
    EXPECT_NE(music->getComponent<musicScript>(), nullptr);
    EXPECT_EQ(GameManager::getInstance().music.get(), music);
    EXPECT_TRUE(GameManager::getInstance().isAuthored);  // signed in to the leaderboard at start-up
    EXPECT_EQ(h.audio.playCount("bgmusic"), 1);  // the music switch is on
    ASSERT_FALSE(h.social.scoresReported.empty());
    EXPECT_EQ(h.social.scoresReported.front().second, 125);  // the saved total, not the unloaded 0
    EXPECT_EQ(h.ads.initializeCalls, 1);
    ASSERT_NE(Localization::Instance(), nullptr);
    EXPECT_EQ(Localization::Instance()->languages.size(), 6u);
    // The surviving services are there once, whatever the screens load afterwards.
    h.load(scenes::kGame);
    h.load(scenes::kMainMenu);
    int count = 0;
    h.e().forEachObject([&](engine::GameObject& o) { count += o.name() == "music" || o.name() == "Localization"; });
    EXPECT_EQ(count, 2);
}

// The pictures a window decodes while SDL starts are files the start scene loads, named as the host names them
// (the resource folder, the sprite's path, ".png"): one named otherwise would be decoded for nothing.
TEST(StartPictures, AreFilesTheStartSceneLoads) {
    struct Loads : engine::RenderBackend {
        std::set<std::string> files;
        std::shared_ptr<engine::Texture> loadTexture(const std::string& file) override {
            files.insert(file);
            return nullptr;
        }
        std::shared_ptr<engine::Font> loadFont(const std::string&) override { return nullptr; }
        void beginFrame(engine::Color) override {}
        void setClip(std::optional<engine::Rect>) override {}
        void drawQuad(const engine::Texture*, const engine::Quad&, engine::Color) override {}
        void drawText(const engine::Font*, std::string_view, float, engine::Rect, engine::TextAlign, engine::Color) override {}
        void endFrame() override {}
        bool savePng(const std::string&) override { return false; }
    } loads;
    Headless h(&loads);
    scenes::registerAll(h.e());
    h.load(scenes::kStartScene);
    ASSERT_FALSE(scenes::startPictures().empty());
    for (const std::string& name : scenes::startPictures()) {
        std::filesystem::path file = std::filesystem::path(LINKLIGHT_RESOURCE_DIR) / name;
        file += ".png";
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(loads.files.count(file.string()), 1u) << file << " is not loaded by the start scene";
    }
}

TEST_F(StartFlow, TitlePictureFollowsTheLanguage) {
    h.device.language = "de";
    h.load(scenes::kStartScene);
    EXPECT_EQ(localizedSpritePath("titleImageName"), "graphic/sprites/title_de");
}

class TitleName : public ::testing::TestWithParam<const char*> {};

TEST_P(TitleName, ThatLeavesTheSpriteFolderIsRefusedWithALogLine) {
    Headless h;
    const std::string line = std::string("titleImageName = ") + GetParam();
    h.e().registerScene("T", [line](engine::Engine& e) { e.create("L").addComponent<Localization>().languages = {{"en", line}}; });
    h.load("T");
    engine::LogCapture log;
    EXPECT_EQ(localizedSpritePath("titleImageName"), "");
    EXPECT_TRUE(log.containsPart("not a file in graphic/sprites/"));
}

INSTANTIATE_TEST_SUITE_P(Values, TitleName, ::testing::Values("../../etc/passwd", "sub/title_de", "..", "C:title", "a\\b", ""));

TEST_F(StartFlow, TheMainMenusLeaderboardButtonOpensTheBoardOnceSignedIn) {
    h.load(scenes::kStartScene);
    h.frames(90);  // the main menu is up and its opening fade is over
    ASSERT_EQ(h.e().currentSceneName(), scenes::kMainMenu);
    engine::GameObject* button = h.e().find("btnGC");
    ASSERT_NE(button, nullptr);
    const engine::Widget* face = button->getComponentInChildren<engine::Widget>();
    ASSERT_NE(face, nullptr);
    const engine::Rect r = face->screenRect();
    engine::LogCapture log;
    h.tap({r.x + r.w / 2, r.y + r.h / 2});
    EXPECT_TRUE(log.contains("showLeaderboard"));
    EXPECT_EQ(h.social.leaderboardShown, 1);
}

TEST_F(StartFlow, MusicSwitchedOffStaysSilentAtStart) {
    h.prefs.setInt("sound", 1);
    h.load(scenes::kStartScene);
    h.frames(5);
    EXPECT_EQ(h.audio.playCount("bgmusic"), 0);
}

TEST(StartTexts, AMissingLanguageFileKeepsItsPlaceWithTheDefaultTexts) {
    TestFolder folder{"lang"};
    std::filesystem::create_directories(folder.path / "lang");
    for (const char* code : {"en", "fr", "de", "pt", "it"})  // no Spanish
        std::filesystem::copy_file(std::string(LINKLIGHT_RESOURCE_DIR) + "/lang/" + code + ".txt", folder.path / "lang" / (std::string(code) + ".txt"));
    for (const auto& [language, expected] : {std::pair{"es", "Loading…"}, std::pair{"fr", "Chargement…"}}) {
        Headless h(nullptr, folder.path.string());
        h.device.language = language;
        scenes::registerAll(h.e());
        h.load(scenes::kStartScene);
        EXPECT_EQ(Localization::Instance()->languages.size(), 6u);
        EXPECT_EQ(Localization::Instance()->GetString("loading"), expected) << language;
    }
}
