#pragma once
// The "Game" scene on a level file of the test's own (and the shipped texts), headless.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Headless.h"
#include "TestFolder.h"
#include "board/DragDraw.h"
#include "board/MainScript.h"
#include "board/PulsorLink.h"
#include "board/PulsorNode.h"
#include "ui/Tints.h"
#include "engine/Inspector.h"
#include "engine/Sprite.h"
#include "game/GameData.h"
#include "game/Packs.h"
#include "scenes/SceneTable.h"
#include "services/GameManager.h"
#include "services/Localization.h"
#include "services/musicScript.h"

class BoardFixture : public ::testing::Test {
protected:
    // Opens "Game" on line `level` of a level file made of `lines`.
    void open(const std::vector<std::string>& lines, int level = 0) {
        folder_ = std::make_unique<TestFolder>("board");
        const std::filesystem::path root = folder_->path;
        std::filesystem::create_directories(root / "datas");
        // The campaign's level file, or the pack's when the test plays one.
        const std::string file = pack ? std::filesystem::path(pack->file).filename().string() : "datas";
        std::ofstream out(root / "datas" / (file + ".txt"));
        for (const auto& l : lines) out << l << '\n';
        out.close();
        // The screen's texts come from the shipped language files.
        std::filesystem::copy(std::filesystem::path(LINKLIGHT_RESOURCE_DIR) / "lang", root / "lang");
        if (renderer) std::filesystem::copy(std::filesystem::path(LINKLIGHT_RESOURCE_DIR) / "fonts", root / "fonts");
        GameData::getInstance() = GameData();
        GameData::getInstance().cLevel = level;
        GameData::getInstance().pack = pack;
        GameData::getInstance().relaxed = relaxed;
        h_ = std::make_unique<Headless>(renderer, root.string());
        h_->device.language = language;
        scenes::registerAll(h_->e());
        // The texts live for the whole run, as when the game starts at its splash screen.
        h_->e().registerScene("Texts", [](engine::Engine& e) {
            auto& texts = e.create("Localization").addComponent<Localization>();
            for (const char* code : {"en", "es", "fr", "de", "pt", "it"})
                if (auto file = e.resources().text(std::string("lang/") + code)) texts.languages.push_back(std::move(*file));
        });
        h_->load("Texts");
        h_->load("Game");
        h_->frames(1);
    }
    void TearDown() override {
        h_.reset();
        folder_.reset();
    }

    engine::Engine& e() { return h_->e(); }
    Headless& h() { return *h_; }
    GameData& data() { return GameData::getInstance(); }
    MainScript& main() { return *e().find("main")->getComponent<MainScript>(); }
    engine::GameObject* node(int n) { return e().find("node_" + std::to_string(n)); }
    engine::GameObject* link(int a, int b) { return e().find("linkLine_" + std::to_string(a) + "_" + std::to_string(b)); }
    PulsorNode& rules(int n) { return *node(n)->getComponentInChildren<PulsorNode>(); }
    int linkState(int a, int b) { return link(a, b)->getComponentInChildren<PulsorLink>()->state; }
    engine::Color nodeColour(int n) { return node(n)->getComponentInChildren<engine::SpriteRenderer>()->color; }
    engine::Color linkColour(int a, int b) { return link(a, b)->getComponentInChildren<engine::SpriteRenderer>()->color; }
    engine::Vec2 screenOf(int n) { return *engine::screenPointOf(e(), *node(n)->child("pulsor")); }
    void press(int n) { rules(n).pressNode(); }
    void settle() { h_->frames(20); }  // colour tweens last 0.3 s
    // The game's sounds on a surviving "music" object, as the start-up leaves them: from here on effects play,
    // and the headless audio records them. The play screen is opened afresh under it.
    void withSounds() {
        std::filesystem::copy(std::filesystem::path(LINKLIGHT_RESOURCE_DIR) / "sound", folder_->path / "sound");
        engine::GameObject& music = e().create("music");
        music.addComponent<musicScript>();
        h_->frames(1);     // it starts: survives, and asks for the main menu in the background,
        h_->load("Game");  // which a load at once replaces
        h_->frames(1);
        GameManager::getInstance().music = engine::Ref<engine::GameObject>(&music);
    }

    // Set before `open`: what the screen is drawn with (none: nothing is drawn) and the device's language.
    engine::RenderBackend* renderer = nullptr;
    std::string language = "en";
    const LevelPack* pack = nullptr;  // the pack played; none is the campaign
    bool relaxed = false;             // played in the relaxed game

    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<Headless> h_;
};

inline const engine::Color kLit = tints::visited;
inline const engine::Color kGreen = tints::current;
inline const engine::Color kRed = tints::failed;
