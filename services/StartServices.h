#pragma once
// What the game does once when it starts, beside the music object (so the hub it makes finds that object):
// the saved progress is loaded, the player is signed in to the leaderboard, and the background music starts
// unless the player has switched it off.
#include "engine/Component.h"

class StartServices : public engine::ComponentOf<StartServices> {
protected:
    void start() override;
};
