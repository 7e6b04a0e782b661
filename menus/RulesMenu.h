#pragma once
// The level select of the pack of new rules, "RulesMenu": the campaign's level select (ten levels a page, so
// six pages, swiped, a bottom banner) over the pack's levels, its own total and its own unlocked levels.
#include "menus/LevelMenu.h"

class RulesMenu : public engine::ComponentOf<RulesMenu, LevelMenu> {
protected:
    const LevelPack& pack() const override { return packs::rules; }
};
