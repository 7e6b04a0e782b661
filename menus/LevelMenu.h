#pragma once
// The level select "LevelMenu": ten levels a page, the pages follow the finger (SwipeHandler), a page turn
// swishes, a bottom banner.
#include "engine/Ref.h"
#include "menus/LevelPages.h"
#include "game/SceneNames.h"

class BannerViewController;

class LevelMenu : public engine::ComponentOf<LevelMenu, LevelPages> {
public:

    engine::Ref<BannerViewController> _bannerViewController;
    // Written by the mouse-driven drag; nothing reads it.
    static inline bool islock = false;

    BannerViewController* GetBanneController() const;

protected:
    const Style& style() const override {
        static constexpr Style kStyle{scenes::kGame, true, true, " ", false};
        return kStyle;
    }
    void prepareBuild(engine::GameObject& firstContainer) override;
    engine::GameObject& copyPage(engine::GameObject& firstContainer, int n, float pageWidth) override;
    void scaleButton(engine::GameObject& button, engine::GameObject& container) override;
    void afterStart() override;
};
