#pragma once
// The splash screen: the first scene of the game hands over to the loading screen as soon as it starts.
#include "engine/Component.h"

class StartSplash : public engine::ComponentOf<StartSplash> {
protected:
    void start() override;
};
