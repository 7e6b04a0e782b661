#include "services/StartServices.h"

#include "services/GameManager.h"

void StartServices::start() {
    GameManager& hub = GameManager::getInstance();
    // The progress first: the sign-in reports the best total at once, and the music follows the saved switch.
    hub.init();
    hub.initGameCenter();
    hub.playMusic("bgmusic", false);
}
