#pragma once
// The relaxed game's level select, "RelaxedMenu": the campaign's level select over the same levels, without
// stars, with the relaxed game's own solved marks and open levels (game/Relaxed.h); its choice plays the level
// without a timer.
#include "menus/LevelMenu.h"

class RelaxedMenu : public engine::ComponentOf<RelaxedMenu, LevelMenu> {
protected:
    LevelMark markOf(int level) const override;
    std::string summary() const override;
    int continueAt() const override;
    bool relaxed() const override { return true; }
};
