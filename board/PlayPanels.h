#pragma once
// What the play screen's controller asks of the two panels it opens itself: the game-over panel when the
// time runs out and the win panel when the last link lights. The panels themselves (panels/) answer; the
// board knows them only by these.
#include "engine/Component.h"

class GameOverPanel : public engine::Component {
public:
    // Slides in when hidden, out when shown; ignored while sliding.
    virtual void showHidePanel() = 0;
};

class WinningPanel : public engine::Component {
public:
    // Slides in with `nStarGet` stars when hidden, out when shown; ignored while sliding.
    virtual void showHidePanel(int nStarGet) = 0;
};
