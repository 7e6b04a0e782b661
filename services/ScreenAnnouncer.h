#pragma once
// What a player who cannot see the screen is told (engine::Device::announce, read out by the browser's
// page): the name of each screen as it opens, and how a level ended. It survives scene loads.
//
// A screen is named by what it shows on top: the play screen by its level line ("Level 12", a daily's
// date, "Shared figure"), any other by the text of its "title" label, else by the text keyed "screen" and
// the scene's name ("screenMainMenu"); a screen with none of them (the splash) is not announced.
#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engine {
class Engine;
}

class ScreenAnnouncer : public engine::ComponentOf<ScreenAnnouncer> {
public:
    // A new scene is told at the first step its controls have started in; otherwise it only compares.
    int stepsAtRest() const override { return kAtRest; }

protected:
    void awake() override;
    void update() override;

private:
    std::uint64_t told_ = 0;  // the scene load last looked at
};

// Tells `text` in the language the game's texts are in, its line breaks read as spaces.
void announce(engine::Engine& e, std::string text);
// The end of a level: won with `stars` (0 to 3), or the time run out.
void announceWin(engine::Engine& e, int stars);
void announceTimeUp(engine::Engine& e);
