#pragma once
// The menus headless on the shipped content: a start-up scene with the surviving sound object and the
// texts, then the menu under test, with the store filled first by the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Headless.h"
#include "platform/SdlRenderer.h"
#include "engine/Inspector.h"
#include "engine/UI.h"
#include "game/GameData.h"
#include "game/Keys.h"
#include "menus/LevelMenu.h"
#include "menus/LevelMenu1.h"
#include "scenes/SceneTable.h"
#include "services/Localization.h"
#include "services/musicScript.h"

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override { start(nullptr); }
    void TearDown() override {
        h_.reset();
        renderer_.reset();
    }
    // Starts over with pictures loaded and frames drawn offscreen at this size (before the store is filled).
    void drawing(int width, int height) {
        h_.reset();
        renderer_ = platform::SdlRenderer::createOffscreen({width, height});
        ASSERT_TRUE(renderer_);
        drawingTo(*renderer_);
    }
    // Starts over with frames handed to `renderer`, which outlives the test (before the store is filled).
    void drawingTo(engine::RenderBackend& renderer) {
        h_.reset();
        start(&renderer);
    }

    // Opens `scene` in a window of this size, past the first frame (its controller has started);
    // `beforeStart` runs once the scene is built.
    void open(const std::string& scene, int width = 720, int height = 1280, const std::function<void()>& beforeStart = {}) {
        e().setScreenSize(width, height);
        h_->load("MenuTestStart");
        h_->frames(2);  // the sound object starts and brings up the main menu, which is replaced before it starts
        h_->load(scene);
        if (beforeStart) beforeStart();
        h_->frames(1);
    }
    // Past the opening fade, so the controls take presses.
    void openSettled(const std::string& scene, int width = 720, int height = 1280) {
        open(scene, width, height);
        seconds(1.1f);
    }
    void seconds(float s) { h_->frames(static_cast<int>(s * 60 + 0.5f)); }

    engine::Engine& e() { return h_->e(); }
    Headless& h() { return *h_; }
    engine::MemoryPreferences& prefs() { return h_->prefs; }
    GameData& data() { return GameData::getInstance(); }
    template <class C = LevelMenu>
    C& menu() {
        return *e().find("Canvas")->getComponent<C>();
    }
    engine::GameObject& object(const std::string& name) {
        engine::GameObject* o = e().find(name);
        EXPECT_NE(o, nullptr) << name;
        return *o;
    }
    engine::Vec2 centre(const std::string& name) { return *engine::screenPointOf(e(), object(name)); }
    void tap(const std::string& name) { h_->tap(centre(name)); }
    int clicks() const { return h_->audio.playCount("click"); }

    // Pointer events of the mouse (which reports as touch 0), one frame each.
    void pointer(engine::PointerPhase phase, engine::Vec2 p, int touchId = -1) {
        e().post(engine::InputEvent::pointer(phase, p.x, p.y, touchId));
        h_->frames(1);
    }

    // The language files the start-up scene hands the texts; the shipped ones unless a test sets its own.
    std::vector<engine::TextResource> languages;
    // The ad service the engine starts with (before the store is filled); the fake one unless a test sets its own.
    engine::AdService* adService = nullptr;
    std::unique_ptr<platform::SdlRenderer> renderer_;
    std::unique_ptr<Headless> h_;

private:
    void start(engine::RenderBackend* renderer) {
        GameData::getInstance() = GameData();
        h_ = std::make_unique<Headless>(renderer, LINKLIGHT_RESOURCE_DIR, adService);
        scenes::registerAll(e());
        e().registerScene("MenuTestStart", [this](engine::Engine& e) {
            e.create("music").addComponent<musicScript>();
            auto& loc = e.create("Localization").addComponent<Localization>();
            loc.languages = languages;
            if (loc.languages.empty())
                for (const char* lang : {"en", "es", "fr", "de", "pt", "it"})
                    if (auto text = e.resources().text(std::string("lang/") + lang)) loc.languages.push_back(*text);
        });
    }
};
