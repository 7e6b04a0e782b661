// The settings page and what its settings change: each choice stored under its own key and shown again, the
// language applied at once, and on the play screen the colour cues (checked under simulated colour blindness)
// reduced motion (on the menus too) and high contrast on every screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "MenuFixture.h"
#include "PngPicture.h"
#include "PlayFixture.h"
#include "board/LinkMarks.h"
#include "board/PulsorLink.h"
#include "game/Keys.h"
#include "ui/Theme.h"

namespace {

using engine::Color;

// ---- The page ----

class SettingsPageTest : public MenuFixture {};

TEST_F(SettingsPageTest, EachSwitchIsStoredUnderItsOwnKeyAndShownWhenThePageOpensAgain) {
    openSettled("Settings");
    EXPECT_TRUE(object("colourCues").getComponent<engine::Toggle>()->isOn()) << "colour cues are on by default";
    for (const char* name : {"colourCues", "reduceMotion", "highContrast"}) tap(name);
    EXPECT_EQ(prefs().getInt(keys::colourCues, -1), 0);
    EXPECT_EQ(prefs().getInt(keys::reduceMotion, -1), 1);
    EXPECT_EQ(prefs().getInt(keys::highContrast, -1), 1);
    EXPECT_EQ(clicks(), 3);
    openSettled("Settings");
    EXPECT_FALSE(object("colourCues").getComponent<engine::Toggle>()->isOn());
    for (const char* name : {"reduceMotion", "highContrast"})
        EXPECT_TRUE(object(name).getComponent<engine::Toggle>()->isOn()) << name;
}

TEST_F(SettingsPageTest, HighContrastShowsOnThePageAtOnce) {
    openSettled("Settings");
    EXPECT_EQ(object("btnBack").child("outline"), nullptr);
    tap("highContrast");
    h().frames(2);
    EXPECT_EQ(object("bg").getComponent<engine::Image>()->color, ui::Theme::background);
    EXPECT_NE(object("btnBack").child("outline"), nullptr);
    EXPECT_TRUE(object("highContrast").getComponent<engine::Toggle>()->isOn());
}

TEST_F(SettingsPageTest, TheLanguageButtonGoesRoundTheSixAndTheDevicesAndThePageFollowsAtOnce) {
    openSettled("Settings");
    const auto title = [&] { return object("title").getComponent<engine::Text>()->text; };
    const auto choice = [&] { return object("btnLanguage").getComponentInChildren<engine::Text>()->text; };
    EXPECT_EQ(choice(), "Follow the device");
    EXPECT_EQ(title(), "Settings");
    tap("btnLanguage");
    EXPECT_EQ(choice(), "English");
    tap("btnLanguage");
    EXPECT_EQ(choice(), "Español");
    EXPECT_EQ(title(), "Ajustes");
    EXPECT_EQ(prefs().getInt(keys::language, -2), 1);
    for (int i = 0; i < 4; ++i) tap("btnLanguage");
    EXPECT_EQ(choice(), "Italiano");
    EXPECT_EQ(title(), "Impostazioni");
    tap("btnLanguage");
    EXPECT_EQ(prefs().getInt(keys::language, -2), -1);
    EXPECT_EQ(choice(), "Follow the device");
    EXPECT_EQ(title(), "Settings");
}

TEST_F(SettingsPageTest, TheChosenLanguageStandsOverTheDevicesOnTheOtherScreens) {
    prefs().setInt(keys::language, 3);
    openSettled("MainMenu");
    EXPECT_EQ(object("btnStart").getComponentInChildren<engine::Text>()->text, "Spielen");
}

TEST_F(SettingsPageTest, TheMainMenuLeadsThereAndTheBackButtonAndKeyLeadBack) {
    openSettled("MainMenu");
    tap("btnSettings");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "Settings");
    seconds(1.1f);
    tap("btnBack");
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    openSettled("Settings");
    e().post(engine::InputEvent::back());
    seconds(1.2f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

// ---- The colour cues ----

// Colour-vision simulation at full severity (Machado, Oliveira and Fernandes 2009), on linear RGB.
using Matrix = std::array<std::array<float, 3>, 3>;
struct Vision {
    const char* name;
    Matrix m;
    friend void PrintTo(const Vision& v, std::ostream* os) { *os << v.name; }
};
const Vision kVisions[] = {
    {"protanopia", {{{0.152286f, 1.052583f, -0.204868f}, {0.114503f, 0.786281f, 0.099216f}, {-0.003882f, -0.048116f, 1.051998f}}}},
    {"deuteranopia", {{{0.367322f, 0.860646f, -0.227968f}, {0.280085f, 0.672501f, 0.047413f}, {-0.011820f, 0.042940f, 0.968881f}}}},
    {"tritanopia", {{{1.255528f, -0.076749f, -0.178779f}, {-0.078411f, 0.930809f, 0.147602f}, {0.004733f, 0.691367f, 0.303900f}}}},
};

float linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// The relative luminance of a colour as the simulated eye sees it.
float luminance(Color c, const Matrix& m) {
    const float rgb[3] = {linear(c.r), linear(c.g), linear(c.b)};
    float seen[3];
    for (int i = 0; i < 3; ++i) seen[i] = std::clamp(m[i][0] * rgb[0] + m[i][1] * rgb[1] + m[i][2] * rgb[2], 0.0f, 1.0f);
    return 0.2126f * seen[0] + 0.7152f * seen[1] + 0.0722f * seen[2];
}

float contrast(Color a, Color b, const Matrix& m) {
    const float la = luminance(a, m), lb = luminance(b, m);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// How a link is told apart without its colour.
struct LinkLook {
    float width;
    bool dashed, crossed;
    friend bool operator==(const LinkLook&, const LinkLook&) = default;
};

// A triangle 1-2-3 with a tail 3-4: after 1, 2, 3, 2 the link 1-2 is lit, 2-3 failed (travelled again),
// 3-4 untravelled, node 3 current and node 1 the start.
const std::vector<std::string> kFourStates{R"([[[1,0,0],[2,200,0],[3,100,150],[4,300,150]],[[1,2],[2,3],[1,3],[3,4]],[4,3,1,2,3]])"};

class ColourCues : public PlayFixture {
protected:
    void board(bool cues) {
        play(0, kFourStates);
        if (!cues) {
            h().prefs.setInt(keys::colourCues, 0);
            h().load("Game");
            h().frames(1);
        }
        for (int n : {1, 2, 3, 2}) press(n);
        settle();
    }
    LinkLook look(int a, int b) {
        engine::GameObject* l = link(a, b);
        engine::GameObject* marks = l->child("cues");
        return {l->child("mc")->localScale().y, marks && marks->child("gap"), marks && marks->child("crossA") && marks->child("crossB")};
    }
    engine::SpriteRenderer* mark(const char* name) { return e().find("nodeCues")->child(name)->getComponent<engine::SpriteRenderer>(); }
    bool markOn(const char* name, int n) {
        engine::SpriteRenderer* s = mark(name);
        const engine::Vec3 at = s->gameObject().position(), node = this->node(n)->child("pulsor")->position();
        return s->enabled() && std::hypot(at.x - node.x, at.y - node.y) < 1e-3f;
    }
};

TEST_F(ColourCues, EachStateHasItsOwnShapeAndTheColoursStayAsDesigned) {
    board(true);
    ASSERT_EQ(linkState(1, 2), 1);
    ASSERT_EQ(linkState(2, 3), 2);
    const LinkLook idle = look(3, 4), lit = look(1, 2), failed = look(2, 3);
    EXPECT_EQ(idle, (LinkLook{1, false, false}));
    EXPECT_EQ(lit, (LinkLook{ui::Theme::litLinkWidth, false, false}));
    EXPECT_EQ(failed, (LinkLook{1, true, true}));
    EXPECT_TRUE(markOn("ring", 3)) << "the current node carries the ring";
    EXPECT_TRUE(markOn("startDot", 1)) << "the start node carries the dot";
    EXPECT_EQ(linkColour(1, 2), kLit);
    EXPECT_EQ(linkColour(2, 3), kRed);
    EXPECT_EQ(nodeColour(3), kGreen);
}

TEST_F(ColourCues, OffTheBoardLooksAsItAlwaysHas) {
    board(false);
    for (auto [a, b] : {std::pair{3, 4}, {1, 2}, {2, 3}}) EXPECT_EQ(look(a, b), (LinkLook{1, false, false})) << a << "-" << b;
    EXPECT_FALSE(mark("ring")->enabled());
    EXPECT_FALSE(mark("startDot")->enabled());
}

TEST_F(ColourCues, ARetryTakesTheMarksAway) {
    board(true);
    tapOn("btnRetryB");
    h().frames(2);
    EXPECT_FALSE(mark("ring")->enabled());
    EXPECT_FALSE(mark("startDot")->enabled());
    press(1);
    h().frames(1);
    EXPECT_TRUE(markOn("startDot", 1));
}

// A double link 3-4 beside plain links: each strand is drawn wide once it is lit, and a failure dashes both.
TEST_F(ColourCues, EachStrandOfADoubleLinkCarriesTheCues) {
    play(0, {R"([[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3],[3,4,2],[4,1]],[3,4,1,2,3,4]])"});
    const float built = kStrandShare, wide = kStrandShare * ui::Theme::litLinkWidth;
    const auto widths = [&] {
        return std::pair{link(3, 4)->child("mc")->localScale().y, link(3, 4)->child(kSecondStrand)->localScale().y};
    };
    EXPECT_EQ(widths(), std::pair(built, built));
    press(3);
    press(4);
    settle();
    EXPECT_EQ(widths(), std::pair(wide, built)) << "the first pass widens the strand it lit";
    press(3);
    settle();
    EXPECT_EQ(widths(), std::pair(wide, wide));
    press(4);
    settle();
    ASSERT_EQ(linkState(3, 4), 2);
    EXPECT_EQ(widths(), std::pair(built, built));
    EXPECT_EQ(look(3, 4), (LinkLook{built, true, true}));
    // The gaps reach across both strands, so each of them reads dashed.
    const engine::GameObject* gap = link(3, 4)->child("cues")->child("gap");
    const float across = gap->getComponent<engine::SpriteRenderer>()->size.y;
    for (const engine::GameObject* strand : {link(3, 4)->child("mc"), link(3, 4)->child(kSecondStrand)}) {
        const engine::Vec3 off = strand->localPosition();
        const float reach = std::hypot(off.x, off.y) + ui::Theme::lineThickness * built / 2;
        EXPECT_GE(across / 2, reach);
    }
}

class ColourCuesSeen : public ColourCues, public ::testing::WithParamInterface<Vision> {};

// Whatever hues the eye tells apart, each cue stands out from what it is drawn on by at least 3:1: the lit
// link and the failed link's cross from the board, the ring from the board and the current node, the dot from
// the start node.
TEST_P(ColourCuesSeen, EveryCueStandsOutByLightness) {
    board(true);
    const Matrix& m = GetParam().m;
    const Color plate = ui::Theme::boardPlate;
    const auto colourOf = [](engine::GameObject* o) { return o->getComponent<engine::SpriteRenderer>()->color; };
    EXPECT_GE(contrast(linkColour(1, 2), plate, m), 3.0f) << "lit link";
    EXPECT_GE(contrast(colourOf(link(2, 3)->child("cues")->child("crossA")), plate, m), 3.0f) << "failed link's cross";
    EXPECT_GE(contrast(mark("ring")->color, plate, m), 3.0f) << "ring on the board";
    EXPECT_GE(contrast(mark("startDot")->color, nodeColour(1), m), 3.0f) << "start dot on its node";
}

INSTANTIATE_TEST_SUITE_P(Visions, ColourCuesSeen, ::testing::ValuesIn(kVisions),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Reduced motion ----

class ReducedMotion : public PlayFixture {
protected:
    void open(bool reduce) {
        play();
        if (reduce) {
            h().prefs.setInt(keys::reduceMotion, 1);
            h().load("Game");
            h().frames(1);
        }
    }
};

TEST_F(ReducedMotion, NoLightsDriftAndTheHaloHoldsStill) {
    open(true);
    EXPECT_EQ(e().find("light"), nullptr) << "no light is out";
    press(1);
    h().frames(5);
    const float scale = e().find("halo")->localScale().x;
    seconds(0.7);
    EXPECT_EQ(e().find("halo")->localScale().x, scale);
}

// Frame by frame, the win panel is either out of view or shown: never on its way.
TEST_F(ReducedMotion, TheWinPanelAppearsInsteadOfSliding) {
    for (bool reduce : {false, true}) {
        open(reduce);
        solve();
        int between = 0;
        for (int frame = 0; frame < 240; ++frame) {
            h().frames(1);
            const float y = panelY("PanelWin");
            if (y > 0.5f && y < 669.5f) ++between;
        }
        EXPECT_EQ(panelY("PanelWin"), 0.0f) << reduce;
        if (reduce) EXPECT_EQ(between, 0);
        else EXPECT_GT(between, 10) << "the panel slides without the setting";
    }
}

// A failed stroke and a win move nothing: the board does not shake, the retry ring stands still round its
// button, no glow runs along the figure; the failure is still told by the line and the ring.
TEST_F(ReducedMotion, AFailedStrokeAndAWinMoveNothing) {
    open(true);
    const float boardX = e().find("chessboard")->localPosition().x, piecesX = e().find("container")->localPosition().x;
    press(1);
    press(2);
    press(1);
    ASSERT_TRUE(data().isfail);
    engine::GameObject& ring = *e().find("retryPulse");
    h().frames(1);
    const float width = ring.localScale().x;
    EXPECT_GT(width, 1.0f) << "the ring shows round the button";
    for (int frame = 0; frame < 60; ++frame) {
        h().frames(1);
        EXPECT_EQ(e().find("chessboard")->localPosition().x, boardX);
        EXPECT_EQ(e().find("container")->localPosition().x, piecesX);
        EXPECT_EQ(ring.localScale().x, width);
    }
    EXPECT_TRUE(ring.getComponent<engine::Image>()->enabled());
    tapOn("btnRetryB");
    solve();
    ASSERT_TRUE(data().isWin);
    for (int frame = 0; frame < 60; ++frame) {
        h().frames(1);
        EXPECT_EQ(e().find("strokeGlow"), nullptr);
    }
}

class ReducedMotionMenus : public MenuFixture {};

// Each fade and page slide is over on the next frame, and what waits for its end (a scene loaded, paging
// opened again) still follows it.
TEST_F(ReducedMotionMenus, FadesAndPageSlidesAreOverAFrameLater) {
    prefs().setInt(keys::reduceMotion, 1);
    open("MainMenu");
    h().frames(2);
    EXPECT_FALSE(object("Canvas").child("PanelFade")->activeSelf()) << "the opening fade is over";
    tap("btnSettings");
    h().frames(3);
    EXPECT_EQ(e().currentSceneName(), "Settings");
    h().frames(2);
    EXPECT_FALSE(object("Canvas").child("PanelFade")->activeSelf());
    open("LevelMenu");
    h().frames(2);
    EXPECT_FALSE(object("Canvas").child("mask")->activeSelf());
    LevelMenu& m = menu();
    m.GoRight();
    h().frames(2);
    EXPECT_EQ(m.page, 1);
    EXPECT_NEAR(m.groups[1]->position().x, 0, 0.01);
    EXPECT_TRUE(m.canmove);
}

// ---- High contrast ----

// Each control that shows a face carries its rim ("outline"); a switch's is the last of its parts, over its
// "on" picture. A clear press area has none, nor does a grid of level buttons gain a cell.
void expectRims(engine::GameObject& o, const std::string& where) {
    const auto* face = o.getComponent<engine::Image>();
    const bool toggle = o.getComponent<engine::Toggle>() != nullptr;
    if (o.getComponent<engine::GridLayout>()) {
        EXPECT_EQ(o.child("outline"), nullptr) << where << ": " << o.path();
    }
    if ((toggle || o.getComponent<engine::Button>()) && face && face->color.a > 0 && face->size.x < engine::kCanvasWidth) {
        EXPECT_NE(o.child("outline"), nullptr) << where << ": " << o.path() << " has no rim";
        if (toggle && !o.children().empty()) {
            EXPECT_EQ(o.children().back()->name(), "outline") << where << ": " << o.path();
        }
    }
    for (const auto& child : o.children()) expectRims(*child, where);
}

class HighContrastScreens : public MenuFixture, public ::testing::WithParamInterface<const char*> {};

// The whole of a screen's left edge, where no control stands, is the one plain dark colour, and every control
// carries its rim.
TEST_P(HighContrastScreens, StandOnAPlainDarkGroundWithEveryControlOutlined) {
    drawing(360, 640);
    prefs().setInt(keys::highContrast, 1);
    openSettled(GetParam(), 360, 640);
    expectRims(object("Canvas"), GetParam());
    e().render(true);
    ASSERT_TRUE(renderer_->savePng(testing::TempDir() + "contrast-ground.png"));
    const Picture shot = readPng(testing::TempDir() + "contrast-ground.png");
    const auto channel = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    const engine::Color ground = ui::Theme::background;
    for (int y = 0; y < shot.h; y += 8) {
        const Rgb p = shot.at(3, y);
        EXPECT_NEAR(p.r, channel(ground.r), 1) << GetParam() << " at y " << y;
        EXPECT_NEAR(p.g, channel(ground.g), 1) << GetParam() << " at y " << y;
        EXPECT_NEAR(p.b, channel(ground.b), 1) << GetParam() << " at y " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(HighContrast, HighContrastScreens, ::testing::Values("MainMenu", "LevelMenu", "LevelMenu1", "Settings"));

class HighContrastPlay : public PlayFixture {};

TEST_F(HighContrastPlay, OutlinesTheNodesAndTheControlsAndHasNoLights) {
    play();
    h().prefs.setInt(keys::highContrast, 1);
    h().load("Game");
    h().frames(2);
    EXPECT_EQ(e().find("light"), nullptr);
    for (int n : {1, 2, 3}) EXPECT_NE(node(n)->child("pulsor")->child("outline"), nullptr) << "node " << n;
    expectRims(*e().find("UI"), "play screen");
}

}  // namespace
