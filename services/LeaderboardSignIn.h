#pragma once
// Signs the player in to the leaderboard once, when the game starts, so the best score can be reported and
// the leaderboard opened. It sits beside the music object, so the hub it makes finds that object.
#include "engine/Component.h"

class LeaderboardSignIn : public engine::ComponentOf<LeaderboardSignIn> {
protected:
    void start() override;
};
