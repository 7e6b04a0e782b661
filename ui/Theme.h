#pragma once
// The game's look in one place: every colour, font, nine-slice border and shared size, each named once.
// Canvas sizes are in canvas pixels (720 x 1280 reference), world sizes in world units. Some colours are
// close but not equal (the menus' and the play screen's muted text, the dialogs' golds); each is kept as it
// is drawn, named for where it shows.
#include <string>
#include <string_view>

#include "engine/Math.h"

namespace ui {

struct Theme {
    // Pictures live in one folder of the resources; the kit names them without it ("panel").
    static constexpr std::string_view spriteFolder = "graphic/sprites/";
    static std::string spritePath(std::string_view name) { return std::string(spriteFolder).append(name); }
    // The fonts: labels are regular (the engine's own font) unless they ask for bold.
    static constexpr std::string_view boldFont = "fonts/DejaVuSans-Bold";

    // Nine-slice borders of the pictures drawn stretched, in texture pixels (drawn at as many canvas pixels).
    // The least side of a press area: 44 CSS pixels (a fingertip) on a phone 390 pixels wide, with room.
    static constexpr float fingerWidth = 84;
    static constexpr float buttonBorder = 40;  // "button"
    static constexpr float panelBorder = 64;   // "panel"

    // The world: the camera shows 8.64 x 15.36 units on the 720 x 1280 canvas (83.3 px a unit).
    static constexpr float cameraHalfHeight = 7.68f;
    static constexpr float viewWidth = 8.64f;
    // The board: 8.4 x 8.0 units, that is 560 x 533.3 level units. Its top edge sits under the two rows of
    // controls (400 canvas px above the centre); the first level's instructions and the banner share the rest.
    static constexpr float boardWidth = 8.4f;
    static constexpr float boardHeight = 8.0f;
    static constexpr float boardCentreY = 0.8f;
    static constexpr float nodeSize = 0.72f;
    static constexpr float nodePressRadius = 0.55f;  // about a fingertip on a phone
    static constexpr float lineThickness = 0.16f;
    static constexpr float bandThickness = 0.15f;
    static constexpr float haloSize = 1.25f;

    static constexpr engine::Color white{1, 1, 1, 1};
    static constexpr engine::Color clear{1, 1, 1, 0};  // a press area that shows nothing
    static constexpr engine::Color black{0, 0, 0, 1};  // the fade mask

    // The world's colours.
    static constexpr engine::Color background{0.06f, 0.09f, 0.14f, 1};  // also the bars round the view
    static constexpr engine::Color nodeIdle{0.86f, 0.89f, 0.95f, 1};
    // Unlit links stay quiet so that lit ones and the band read at a glance.
    static constexpr engine::Color linkIdle{0.33f, 0.39f, 0.50f, 1};
    static constexpr engine::Color band{0.92f, 0.98f, 1.0f, 0.95f};
    static constexpr engine::Color light{0.55f, 0.80f, 1.0f, 0.3f};
    static constexpr engine::Color hintNumbers{1.0f, 0.86f, 0.35f, 1};
    static constexpr engine::Color glow{0.85f, 0.97f, 1.0f, 0.95f};  // the win's glow along the figure

    // Text and the lit blue that leads on, on every screen.
    static constexpr engine::Color text{0.93f, 0.95f, 0.98f, 1};
    static constexpr engine::Color gold{1.0f, 0.80f, 0.31f, 1};  // rewards: a win, the score, the shop
    // The button that leads on: the board's lit blue, darkened until its white caption reads at 4.5:1.
    static constexpr engine::Color lead{0.09f, 0.40f, 0.60f, 1};

    // The colour cues: a failed link's gaps show the board's plate, its cross, the current node's ring and
    // the start node's dot stand out from the board and the node in lightness, whatever hues the eye tells.
    static constexpr engine::Color boardPlate{0.11f, 0.17f, 0.26f, 1};
    static constexpr engine::Color cueMark = text;
    static constexpr engine::Color startDot = background;
    static constexpr float litLinkWidth = 1.8f;  // times the link's thickness

    // High contrast: the rim round every control and node.
    static constexpr engine::Color outline = text;

    // The play screen: slate for quiet buttons, amber for hints, its panels' dimmed backdrop.
    static constexpr engine::Color hudMuted{0.60f, 0.68f, 0.78f, 1};
    static constexpr engine::Color hudQuiet{0.20f, 0.28f, 0.40f, 1};
    static constexpr engine::Color hint{0.96f, 0.68f, 0.22f, 1};
    static constexpr engine::Color panelShade{0.02f, 0.03f, 0.06f, 0.62f};
    static constexpr engine::Color failText{1.0f, 0.58f, 0.52f, 1};  // the failed stroke's line, a light red

    // The menus.
    static constexpr engine::Color menuMuted{0.59f, 0.67f, 0.78f, 1};
    static constexpr engine::Color slate{0.18f, 0.26f, 0.38f, 1};      // secondary buttons
    static constexpr engine::Color slateDark{0.11f, 0.16f, 0.25f, 1};  // a switch that is off
    static constexpr engine::Color pageDot{0.85f, 0.92f, 1.0f, 1};
    static constexpr engine::Color solved{0.45f, 0.90f, 0.55f, 1};  // the check mark of a level won without a star
    static constexpr engine::Color loading{0.72f, 0.78f, 0.88f, 1};  // "Loading…" under the splash's title

    // Dialogs: the shop and the leaderboard page share their frame; the rate dialog dims a little less.
    static constexpr engine::Color dialogShade{0, 0, 0, 0.72f};
    static constexpr engine::Color boardText{0.90f, 0.93f, 0.98f, 1};
    static constexpr engine::Color boardQuiet{0.62f, 0.68f, 0.78f, 1};
    static constexpr engine::Color trophy{1.0f, 0.82f, 0.30f, 1};
    static constexpr engine::Color rateShade{0, 0, 0, 0.70f};
    static constexpr engine::Color rateTitle{0.95f, 0.96f, 1.0f, 1};
    static constexpr engine::Color rateBody{0.74f, 0.80f, 0.90f, 1};
    static constexpr engine::Color rateStar{1.0f, 0.78f, 0.25f, 1};  // also its "rate now" button
    static constexpr engine::Color onGold{0.10f, 0.09f, 0.06f, 1};    // a caption on that button: white would not read
    static constexpr engine::Color rateNo{0.36f, 0.41f, 0.52f, 1};
    static constexpr engine::Color adClose{0.08f, 0.11f, 0.17f, 0.85f};  // the house interstitial's cross
    static constexpr engine::Color adBackdrop{0.04f, 0.06f, 0.10f, 0.94f};  // behind the house interstitial's card
    static constexpr engine::Color adPlate{0.14f, 0.20f, 0.31f, 1};       // the house banner

    // Sizes the dialogs share.
    static constexpr float dialogWidth = 620;
    static constexpr float dialogIcon = 96;
    static constexpr engine::Vec2 closeButton{280, 88};
    static constexpr float closeCaption = 34;
};

}  // namespace ui
