/*
 * Starts the Game Center sign-in through the game hub.
 */
#include "services/LeaderboardSignIn.h"

#include "services/GameManager.h"

void LeaderboardSignIn::start() { GameManager::getInstance().initGameCenter(); }
