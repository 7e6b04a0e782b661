#pragma once
// The whole play screen headless: the board of the test's own level file with its timer, labels, buttons
// and panels, seconds of fixed-step time, and taps on the controls by name.
#include <cmath>
#include <string>
#include <vector>

#include "BoardFixture.h"
#include "board/ScreenControls.h"
#include "engine/UI.h"

class PlayFixture : public BoardFixture {
protected:
    // A path 1-2-3 (two links), then as many copies as `count` asks, so any level index can be opened.
    static std::vector<std::string> levels(int count = 3) {
        return std::vector<std::string>(static_cast<size_t>(count), R"([[[1,0,0],[2,100,0],[3,100,100]],[[1,2],[2,3]],[1,2,3]])");
    }
    void play(int level = 0, std::vector<std::string> lines = levels()) {
        open(lines, level);
        // The screens the navigation leads to; empty here, the menus are tested on their own.
        for (const char* scene : {"MainMenu", "LevelMenu"})
            if (!e().hasScene(scene)) e().registerScene(scene, [](engine::Engine&) {});
    }
    void seconds(double s) { h().frames(static_cast<int>(std::lround(s * 60))); }
    std::string text(const char* name) {
        engine::Text* t = controls::labelIn(e(), name);
        return t ? t->text : "<no " + std::string(name) + ">";
    }
    float panelY(const char* name) { return e().find(name)->localPosition().y; }
    bool interactable(const char* name) { return e().find(name)->getComponent<engine::Button>()->interactable; }
    void tapOn(const char* name) {
        engine::GameObject* o = e().find(name);
        ASSERT_NE(o, nullptr) << name;
        h().tap(*engine::screenPointOf(e(), *o));
    }
    // Presses the answer path node by node: the level is won.
    void solve() {
        for (const std::string& n : std::vector<std::string>(main().lvAnswerData)) press(std::stoi(n));
    }
    int stored(const std::string& key) { return h().prefs.getInt(key, -1); }
};
