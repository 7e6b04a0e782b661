#pragma once
// A start-up shaped like the game's: a splash that opens "mainMenu" at once, where the music object makes
// itself survive scene loads and opens "MainMenu" in the background on its first start; "Boot" holds the
// music object itself; "Game" is the play screen. Records which scenes were built, in order.
#include <string>
#include <vector>

#include "engine/Engine.h"

struct StartupScenes {
    std::vector<std::string> built;
    int musicStarts = 0;
    int level = 0;              // set by the start's preparation (the --level option)
    int levelWhenGameBuilt = -1;

    struct OpensAtOnce : engine::ComponentOf<OpensAtOnce> {
        std::string next;
        void start() override { engine().loadScene(next); }
    };
    struct Music : engine::ComponentOf<Music> {
        int* starts = nullptr;
        void start() override {
            ++*starts;
            engine().markPersistent(gameObject());
            engine().loadSceneAsync("MainMenu");
        }
    };

    void registerAll(engine::Engine& e) {
        auto scene = [&](const std::string& name, std::function<void(engine::Engine&)> build) {
            e.registerScene(name, [this, name, build](engine::Engine& en) {
                built.push_back(name);
                build(en);
            });
        };
        auto music = [this](engine::Engine& en) { en.create("music").addComponent<Music>().starts = &musicStarts; };
        scene("Splash", [](engine::Engine& en) { en.create("splash").addComponent<OpensAtOnce>().next = "mainMenu"; });
        scene("mainMenu", music);
        scene("Boot", music);
        scene("MainMenu", [](engine::Engine& en) { en.create("PanelMain"); });
        scene("Game", [this](engine::Engine& en) {
            levelWhenGameBuilt = level;
            en.create("board");
        });
    }
};
