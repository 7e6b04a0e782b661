#include "services/LeaderboardSignIn.h"

#include "services/GameManager.h"

void LeaderboardSignIn::start() {
    GameManager& hub = GameManager::getInstance();
    // The progress first: the sign-in reports the best total at once, and it must be the player's, not 0.
    hub.init();
    hub.initGameCenter();
}
