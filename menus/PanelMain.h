#pragma once
// The main menu's controller: loads the saved progress when the menu opens, shows the localised start
// label and title picture, keeps the music and sound switches in step with the game state, and answers the
// menu's buttons (play, relaxed, the daily puzzle with its streak, a code to play, more games, rate, shop,
// leaderboard, settings).
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ScreenFade.h"
#include "engine/UI.h"

class BannerViewController;

class PanelMain : public engine::ComponentOf<PanelMain>, public engine::FadingScreen<PanelMain> {
public:
    engine::Ref<engine::Text> btnStart;   // the start sequence finds the label through "btnStart" instead
    engine::Ref<engine::Text> btnMore;
    engine::Ref<engine::Text> btnReview;
    engine::Ref<engine::Text> dailyInfo;  // under the Daily button: the streak and today's best time
    engine::Ref<engine::GameObject> title;  // carries the title picture
    engine::Ref<engine::Toggle> toggleMusic;
    engine::Ref<engine::Toggle> toggleSFX;
    engine::Ref<BannerViewController> _bannerViewController;
    engine::Ref<engine::GameObject> panelShop;  // hidden until the shop button is pressed
    engine::Ref<engine::GameObject> panelFade;

    // Each menu button hands over its own object.
    void OnClick(engine::GameObject& g);
    // Each switch hands over itself when its state changes; on means muted.
    void OnToggle(engine::Toggle& toggle);
    BannerViewController* GetBanneController() const;

protected:
    void start() override;

private:
    void showTitle();
    void showDaily();
};
