#pragma once
// The variant level select "LevelMenu1": eight levels a page at twice the button size, pages spaced by a
// fixed gap, white dots, a silent choice that opens "game". Nothing drags its pages; dots and page
// buttons turn them. No banner.
#include "menus/LevelPages.h"
#include "game/SceneNames.h"

class LevelMenu1 : public engine::ComponentOf<LevelMenu1, LevelPages> {
public:
    LevelMenu1() { perpage = 8; }

    float gap = 0;  // screen pixels: the view's width / 8.5, set when the component wakes
    static inline bool islock = false;  // kept beside LevelMenu's; nothing writes it

protected:
    const Style& style() const override {
        static constexpr Style kStyle{scenes::kGameVariant, false, false, "", true};
        return kStyle;
    }
    void awake() override;
    void prepareBuild(engine::GameObject& firstContainer) override;
    engine::GameObject& copyPage(engine::GameObject& firstContainer, int n, float pageWidth) override;
    void scaleButton(engine::GameObject& button, engine::GameObject& container) override;
};
