// The large text size on every screen (with the house's banner and card), in each of the six languages: each
// text shown, as the renderer lays it out, stays inside its own box (no line wider, no lines taller than the
// box, no word broken) and runs into no other text and no control it is not part of. A screen's own layer is
// compared with itself: a panel or dialog over a screen covers it on purpose. The settings page switches the
// size at once.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "TextRuler.h"
#include "board/MainScript.h"
#include "board/PulsorNode.h"
#include "game/Figure.h"
#include "game/ShareCode.h"
#include "game/Keys.h"
#include "game/SceneNames.h"
#include "game/Settings.h"
#include "house/HouseAds.h"
#include "menus/FigureEditor.h"
#include "services/Localization.h"
#include "services/RateMe.h"

namespace {

using engine::GameObject;
using engine::Rect;

class LargeText;

// A screen as the player sees it: the scene, and what is done on it before it is looked at.
struct Screen {
    const char* name;
    const char* scene;
    std::function<void(LargeText&)> then;
    bool relaxed = false;
    int level = 0;                     // on the play screen
    const LevelPack* pack = nullptr;   // none: the campaign
    const char* pressArea = nullptr;   // a picture the screen reads presses on itself (the editor's board), kept clear as a control is
    friend void PrintTo(const Screen& s, std::ostream* os) { *os << s.name; }
};

// What a text or control is laid out on: its topmost canvas, which a screen, a panel layer or a dialog owns.
const GameObject* layerOf(const GameObject& o) {
    const GameObject* layer = nullptr;
    for (const GameObject* at = &o; at; at = at->parent())
        if (at->getComponent<engine::Canvas>()) layer = at;
    return layer;
}

bool within(const GameObject& o, const GameObject& ancestor) {
    for (const GameObject* at = &o; at; at = at->parent())
        if (at == &ancestor) return true;
    return false;
}

bool overlap(const Rect& a, const Rect& b, float spare = 1) {
    return a.x + a.w - spare > b.x && b.x + b.w - spare > a.x && a.y + a.h - spare > b.y && b.y + b.h - spare > a.y;
}

std::string describe(const Rect& r) {
    return "(" + std::to_string(static_cast<int>(r.x)) + ", " + std::to_string(static_cast<int>(r.y)) + ", " +
           std::to_string(static_cast<int>(r.w)) + " x " + std::to_string(static_cast<int>(r.h)) + ")";
}

class LargeText : public MenuFixture, public ::testing::WithParamInterface<std::tuple<Screen, const char*>> {
public:
    using MenuFixture::data;
    using MenuFixture::e;
    using MenuFixture::h;
    using MenuFixture::openSettled;
    using MenuFixture::prefs;
    using MenuFixture::seconds;
    using MenuFixture::tap;

protected:
    void SetUp() override {
        adService = &house_;  // its banners and card are drawn with the screens' kit
        drawing(720, 1280);
        h().device.language = std::get<1>(GetParam());
        prefs().setInt(keys::largeText, 1);
        // Progress that shows every mark a level button has: stars, a win without a star, relaxed solves.
        prefs().setInt(keys::levelPassed, 7);
        for (int level = 0; level < 6; ++level) {
            prefs().setInt(keys::levelScore(level), 90 - level);
            prefs().setInt(keys::levelStar(level), level % 4);
            prefs().setInt(keys::relaxedSolved(level), 1);
        }
        prefs().setInt("rules_levelPassed", 3);
    }
    // Where the renderer puts a shown text's lines; none for a text not shown.
    std::optional<Rect> inkOf(const engine::Text& t) {
        if (t.text.empty() || !t.onEnabledCanvas() || t.color.a <= 0) return std::nullopt;
        const Rect box = t.screenRect();
        if (!overlap(box, {0, 0, 720, 1280}, 0)) return std::nullopt;  // a panel at rest, out of sight
        return inkOf(t, t.text, box);
    }
    // Where the label's text goes in its box, in its font and size: as wide as the box, once it wraps.
    Rect inkOf(const engine::Text& t, const std::string& text, Rect box) {
        const float px = t.fontSize * t.screenScale() * std::fabs(t.gameObject().lossyScale().y);
        const std::shared_ptr<engine::Font> font = t.font ? t.font : e().defaultFont();
        return renderer_->textBounds(font.get(), text, px, box, t.alignment);
    }
    texts::Ruler ruler_;
    house::HouseAds house_;
};

void pressNodes(LargeText& f, const std::vector<std::string>& path) {
    for (const std::string& n : path)
        if (GameObject* node = f.e().find("node_" + n)) node->getComponentInChildren<PulsorNode>()->pressNode();
}

void solveTheBoard(LargeText& f) {
    const MainScript& main = *f.e().find("main")->getComponent<MainScript>();
    pressNodes(f, main.lvAnswerData);
    f.seconds(1.3f);
}

// The editor's longest words: the verdict of a figure no stroke draws, counting in two figures (a comb of six
// teeth has ten odd nodes), and the longest rule in the language.
void longestVerdict(LargeText& f) {
    Localization::Instance()->useSystemLanguage();  // the splash sets the language in the game
    Figure comb;
    for (int tooth = 0; tooth < 6; ++tooth) {
        comb.nodes.push_back({tooth * 900, 0});
        comb.nodes.push_back({tooth * 900, 1500});
        comb.links.push_back({2 * tooth, 2 * tooth + 1});
        if (tooth > 0) comb.links.push_back({2 * tooth - 2, 2 * tooth});
    }
    f.data().editingFigure = f.e().figures().put(0, shareCode(comb));
    f.openSettled(scenes::kEditor);
    ASSERT_EQ(f.e().find("Canvas")->getComponent<FigureEditor>()->judged().odd.size(), 10u);
    std::string rule;
    for (const char* key : {"ruleNodesClose", "ruleLinkOverNode", "ruleNodeNearLink", "ruleLinksOverlap", "ruleLinksNarrow",
                            "ruleCrossingNearNode", "ruleTooLarge"})
        if (const std::string text = Localization::Get(key); text.size() > rule.size()) rule = text;
    f.e().find("rule")->getComponent<engine::Text>()->text = rule;
}

void keepAFigure(LargeText& f) {
    f.e().figures().put(0, shareCode({{{0, 0}, {3000, 0}, {3000, 3000}}, {{0, 1}, {1, 2}}}));
    f.openSettled(scenes::kMyFigures);
}

const Screen kScreens[] = {
    {"Splash", "MainMenu", [](LargeText& f) { f.h().load(scenes::kSplash); }},
    {"Loading", "MainMenu", [](LargeText& f) { f.h().load(scenes::kLoading); }},
    {"RatePrompt", "MainMenu", [](LargeText& f) {
         f.prefs().setInt(RateMe::RATEMEKEY, 5);  // the launch on which the dialog asks
         f.h().device.online = true;
         scenes::buildRatePrompt(f.e());
         f.seconds(0.1f);
     }},
    {"MainMenu", "MainMenu", {}},
    {"Shop", "MainMenu", [](LargeText& f) { f.tap("btnShop"); }},
    {"DailyPuzzle", "MainMenu", [](LargeText& f) {
         f.tap("btnDaily");
         f.seconds(2.5f);
     }},
    {"Settings", "Settings", {}},
    {"LevelSelect", "LevelMenu", {}},
    {"LevelSelectLastPage", "LevelMenu", [](LargeText& f) {
         f.tap("dot_25");
         f.seconds(0.5f);
     }},
    {"LevelSelectVariant", "LevelMenu1", {}},
    {"NewRules", "RulesMenu", {}},
    {"RelaxedSelect", "RelaxedMenu", {}},
    {"FirstLevel", "Game", {}},
    {"FailedStroke", "Game", [](LargeText& f) {
         f.data().isfail = true;
         f.seconds(0.1f);
     }},
    {"HintPanel", "Game", [](LargeText& f) {
         f.tap("btnTip");
         f.seconds(1.2f);
     }},
    {"NoHintLeft", "Game", [](LargeText& f) {
         f.prefs().setInt(keys::tipRemain, 0);
         f.prefs().setString(keys::tipStart, std::to_string(f.e().device().localClockSeconds()));
         f.tap("btnRetryB");
         f.tap("btnTip");
         f.seconds(1.2f);
     }},
    {"WinPanel", "Game", solveTheBoard},
    {"Interstitial", "Game", [](LargeText& f) {
         solveTheBoard(f);
         f.seconds(1.5f);  // the first win of a fresh install brings the house's card
     }},
    {"GameOver", "Game", [](LargeText& f) { f.seconds(122); }},
    {"RelaxedLevel", "Game", {}, true},
    {"RelaxedWin", "Game", solveTheBoard, true},
    {"RelaxedFailedStroke", "Game", [](LargeText& f) {
         pressNodes(f, {"1", "2", "1"});  // level 2's triangle, its first link drawn again
         f.seconds(0.5f);
     }, true, 1},
    {"PlayCode", "PlayCode", [](LargeText& f) {
         f.h().clipboard.held = "285KFE3ZUDEJSXDSA2UR4JQCD0";  // pasted, it does not read: the line saying why shows
         f.tap("btnPaste");
         f.tap("btnPlay");
     }},
    {"MyFigures", "MyFigures", keepAFigure},
    {"MyFiguresDelete", "MyFigures", [](LargeText& f) {
         keepAFigure(f);
         f.tap("delete1");
     }},
    {"Editor", "Editor", longestVerdict, false, 0, nullptr, "plate"},
    {"OneWayLesson", "Game", {}, false, 0, &packs::rules},
    {"DoubleLinkLesson", "Game", {}, false, 3, &packs::rules},
};

TEST_P(LargeText, EveryTextFitsItsBoxAndRunsIntoNothingElse) {
    const Screen& screen = std::get<0>(GetParam());
    data().cLevel = screen.level;
    data().pack = screen.pack;
    data().relaxed = screen.relaxed;
    openSettled(screen.scene);
    if (screen.then) screen.then(*this);
    e().render(true);

    struct Shown {
        const engine::Text* text;
        Rect ink;
    };
    std::vector<Shown> shown;
    for (const engine::Text* t : e().findComponents<engine::Text>()) {
        const GameObject* layer = layerOf(t->gameObject());
        if (layer && layer->getComponent<engine::Canvas>()->worldSpace) continue;  // the board's hint labels fit themselves
        if (const auto ink = inkOf(*t)) shown.push_back({t, *ink});
    }
    ASSERT_FALSE(shown.empty());
    // The control a text is part of, if any.
    std::vector<const GameObject*> controls;
    for (const engine::Button* b : e().findComponents<engine::Button>()) controls.push_back(&b->gameObject());
    for (const engine::Toggle* t : e().findComponents<engine::Toggle>()) controls.push_back(&t->gameObject());
    if (screen.pressArea) controls.push_back(&object(screen.pressArea));
    const auto partOf = [&](const engine::Text& t) -> const GameObject* {
        for (const GameObject* control : controls)
            if (within(t.gameObject(), *control)) return control;
        return nullptr;
    };
    for (const Shown& s : shown) {
        // No word is broken across lines.
        std::string word;
        std::istringstream words(s.text->text);
        const std::string file = std::string(LINKLIGHT_RESOURCE_DIR) + (s.text->font ? "/fonts/DejaVuSans-Bold.ttf" : "/fonts/DejaVuSans.ttf");
        const int px = static_cast<int>(std::lround(s.text->fontSize * s.text->screenScale() * std::fabs(s.text->gameObject().lossyScale().y)));
        while (words >> word)
            EXPECT_LE(ruler_.width(file, px, word), s.text->screenRect().w + 1)
                << "\"" << word << "\" of \"" << s.text->text << "\" is wider than its box";
        const Rect box = s.text->screenRect();
        EXPECT_TRUE(s.ink.x >= box.x - 1 && s.ink.y >= box.y - 1 && s.ink.x + s.ink.w <= box.x + box.w + 1 &&
                    s.ink.y + s.ink.h <= box.y + box.h + 1)
            << "\"" << s.text->text << "\" (" << s.text->gameObject().name() << ") is laid out at " << describe(s.ink)
            << ", outside its box " << describe(box);
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Shown &a = shown[i], &b = shown[j];
            // A control lays its own parts out (a switch's "on" covers its "off").
            if (layerOf(a.text->gameObject()) != layerOf(b.text->gameObject())) continue;
            if (partOf(*a.text) && partOf(*a.text) == partOf(*b.text)) continue;
            EXPECT_FALSE(overlap(a.ink, b.ink)) << "\"" << a.text->text << "\" " << describe(a.ink) << " runs into \""
                                                << b.text->text << "\" " << describe(b.ink);
        }
    // The controls that take presses, by the face on their object.
    for (const GameObject* control : controls) {
        const auto* face = control->getComponent<engine::Image>();
        if (!face || !face->onEnabledCanvas()) continue;
        const Rect r = face->screenRect();
        if (r.w >= 720 && r.h >= 1280) continue;  // a card that is pressed anywhere (the house's) is no neighbour
        for (const Shown& s : shown) {
            if (within(s.text->gameObject(), *control) || layerOf(s.text->gameObject()) != layerOf(*control)) continue;
            EXPECT_FALSE(overlap(s.ink, r)) << "\"" << s.text->text << "\" " << describe(s.ink) << " runs into the control \""
                                            << control->name() << "\" " << describe(r);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, LargeText,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Values("en", "es", "fr", "de", "pt", "it")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param);
                         });

// The switch changes the page's own texts at once, and the next screen is built at the size chosen.
class TextSizeSwitch : public MenuFixture {};

TEST_F(TextSizeSwitch, ScalesThePageAtOnceAndTheScreensAfterIt) {
    openSettled("Settings");
    const auto size = [&](const char* name) { return object(name).getComponentInChildren<engine::Text>()->fontSize; };
    const float title = size("title"), off = object("largeText").child("off")->getComponent<engine::Text>()->fontSize;
    tap("largeText");
    EXPECT_EQ(prefs().getInt(keys::largeText, -1), 1);
    EXPECT_FLOAT_EQ(size("title"), title * Settings::kLargeText);
    EXPECT_FLOAT_EQ(object("largeText").child("off")->getComponent<engine::Text>()->fontSize, off * Settings::kLargeText)
        << "a text hidden now shows at the new size when it appears";
    openSettled("MainMenu");
    const float large = size("btnRelaxed");
    openSettled("Settings");
    tap("largeText");
    EXPECT_EQ(prefs().getInt(keys::largeText, -1), 0);
    EXPECT_FLOAT_EQ(size("title"), title);
    openSettled("MainMenu");
    EXPECT_FLOAT_EQ(size("btnRelaxed") * Settings::kLargeText, large);
}

}  // namespace
