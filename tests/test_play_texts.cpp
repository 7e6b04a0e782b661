// The play screen's words as they are drawn. In each of the six languages every label keeps the lines it
// was written with in the width it is drawn in (a line too long wraps and spills a word onto a line of its
// own, under or over its neighbours), and no button's caption runs into its icon. On every shipped level
// the step numbers of a hint stay on one line inside the view.
#include <string>
#include <vector>

#include <algorithm>
#include <fstream>
#include <set>

#include "PlayFixture.h"
#include "TextRuler.h"
#include "engine/Inspector.h"
#include "game/Keys.h"
#include "panels/TipClock.h"
#include "panels/TipPanel.h"

using texts::Ruler;
using texts::TextRecorder;

class PlayTexts : public PlayFixture, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        renderer = &recorder_;
        language = GetParam();
    }
    // Every text on the first level with all three panels in: the hint panel open with no hint left and
    // its countdown running, the win and game-over panels moved in beside it, a failed stroke's line.
    void everythingInView() {
        play();
        h().prefs.setInt(keys::tipRemain, 0);
        h().prefs.setString(keys::tipStart, std::to_string(tipclock::now(e().device()) - 100));
        tapOn("btnRetryB");  // the board build reloads the hint state
        tapOn("btnTip");
        seconds(1.1);
        h().frames(21);  // the countdown is written
        data().isfail = true;  // the failed stroke's line under the board
        h().frames(1);
        for (const char* panel : {"PanelWin", "PanelGameOver"}) {
            engine::GameObject& p = *e().find(panel);
            p.setLocalPosition({p.localPosition().x, 0, 0});
        }
        e().render(true);
    }
    TextRecorder recorder_;
};

TEST_P(PlayTexts, EveryLabelKeepsItsLinesInTheWidthItIsDrawnIn) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    everythingInView();
    ASSERT_FALSE(recorder_.texts.empty());
    for (const std::string name : {"lb_notip", "tipExplain", "txtGameOver", "txtComplete", "lb_ins", "lb_fail"}) {
        const engine::Text* label = controls::labelIn(e(), name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_TRUE(label->enabled()) << name << " is not drawn, so this case would not look at it";
    }
    for (const TextRecorder::Drawn& drawn : recorder_.texts) EXPECT_TRUE(texts::keepsItsLines(ruler, drawn));
}

// The pack of new rules explains each rule where it first appears, in the place of the first level's
// instructions, and keeps its lines there; its other levels show nothing there.
TEST_P(PlayTexts, RuleLessonsShowOnTheirLevelsAndKeepTheirLines) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    pack = &packs::rules;
    ASSERT_EQ(packs::rules.lessons.size(), 2u);
    for (const LevelPack::Lesson& lesson : packs::rules.lessons) {
        recorder_.texts.clear();
        play(lesson.level, levels(lesson.level + 2));
        e().render(true);
        const std::string shown = text("lb_ins");
        EXPECT_NE(shown, lesson.textKey) << "the key has a text in " << GetParam();
        EXPECT_EQ(e().find("Sprite 2"), nullptr) << "the hand shows the campaign's first level only";
        bool drawn = false;
        for (const TextRecorder::Drawn& d : recorder_.texts)
            if (d.text == shown) {
                drawn = true;
                EXPECT_TRUE(texts::keepsItsLines(ruler, d));
            }
        EXPECT_TRUE(drawn) << lesson.textKey;
        play(lesson.level + 1, levels(lesson.level + 2));
        EXPECT_EQ(controls::labelIn(e(), "lb_ins"), nullptr) << "level " << lesson.level + 2 << " teaches nothing new";
    }
}

TEST_P(PlayTexts, NoCaptionRunsIntoItsButtonsIcon) {
    everythingInView();
    int checked = 0;
    for (engine::Button* button : e().findComponents<engine::Button>()) {
        const engine::GameObject* icon = button->gameObject().child("icon");
        const engine::GameObject* caption = button->gameObject().child("caption");
        if (!icon || !caption) continue;
        const engine::Rect i = *engine::screenRectOf(e(), *icon);
        const engine::Rect c = *engine::screenRectOf(e(), *caption);
        EXPECT_GE(c.x, i.x + i.w) << button->gameObject().name() << ": its caption's box starts over its icon";
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no button with an icon and a caption was found";
}

TEST_P(PlayTexts, NoticesAreWordedInTheLanguageAndFitTheirStrip) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    play();
    // The longest name a damaged store is kept under.
    const std::string file = "prefs.db.broken-20261225-180657-9999";
    for (const std::string key : {"saveFailed", "noSaveFolder", "saveDiskFull", "saveReadOnly", "saveLocked",
                                  "progressRecovered", "progressLost", "noBrowserStorage", "storeUnset", "windowSmall"}) {
        e().notify(key, "(the English)", {{"file", file}});
        e().render(true);
        std::string worded = Localization::Get(key);
        ASSERT_NE(worded, key) << key << " has no words in this language";
        if (const auto place = worded.find("{file}"); place != std::string::npos) worded.replace(place, 6, file);
        const auto drawn = std::find_if(recorder_.texts.begin(), recorder_.texts.end(),
                                        [&](const TextRecorder::Drawn& d) { return d.text == worded; });
        ASSERT_NE(drawn, recorder_.texts.end()) << key << " is not drawn in this language";
        EXPECT_LE(ruler.height(drawn->file, drawn->size, drawn->text, static_cast<int>(drawn->box.w)), drawn->box.h)
            << key << " runs out of its strip";
    }
}

// A fresh wait reads 5:00, a clock, in every language: no unit to translate or to wrap.
TEST_P(PlayTexts, TheHintWaitReadsAsAClock) {
    play();
    h().prefs.setInt(keys::tipRemain, 0);
    h().prefs.setString(keys::tipStart, std::to_string(tipclock::now(e().device())));
    tapOn("btnRetryB");
    tapOn("btnTip");
    seconds(1.1);
    h().frames(21);
    const std::string shown = controls::labelIn(e(), "lb_notip")->text;
    EXPECT_EQ(shown, Localization::Get("nextTip") + "5:00");
    EXPECT_EQ(shown.substr(shown.size() - 5), "\n5:00");
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayTexts, ::testing::Values("en", "es", "fr", "de", "pt", "it"));

class HintNumbers : public PlayFixture {
protected:
    void SetUp() override { renderer = &recorder_; }
    TextRecorder recorder_;
};

// A node's steps wrapped onto a second line read wrong: "2,13,25" became "2,13,2" over the node and "5" on
// it. Cut at the edge of the view they would read wrong too.
TEST_F(HintNumbers, StayOnOneLineInsideTheViewOnEveryShippedLevel) {
    Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    std::ifstream file(std::string(LINKLIGHT_RESOURCE_DIR) + "/datas/datas.txt");
    std::vector<std::string> levels;
    for (std::string line; std::getline(file, line);)
        if (!line.empty()) levels.push_back(line);
    ASSERT_FALSE(levels.empty());
    play(0, levels);
    const float viewWidth = 720;
    for (int level = 0; level < static_cast<int>(levels.size()); ++level) {
        data().cLevel = level;
        main().OnRetryClick();
        e().find("PanelTip")->getComponent<TipPanel>()->showTip();
        std::set<std::string> steps;
        for (int n = 1; engine::GameObject* o = node(n); ++n)
            if (auto* label = o->child("Canvas")->child("lb_tip")->getComponent<engine::Text>(); !label->text.empty())
                steps.insert(label->text);
        ASSERT_FALSE(steps.empty()) << "level " << level + 1;
        e().render(true);
        for (const TextRecorder::Drawn& drawn : recorder_.texts) {
            if (!steps.count(drawn.text)) continue;
            const int w = ruler.width(drawn.file, drawn.size, drawn.text);
            EXPECT_EQ(ruler.lines(drawn.file, drawn.size, drawn.text, static_cast<int>(drawn.box.w)), 1)
                << "level " << level + 1 << ": \"" << drawn.text << "\" is " << w << " px in a box of " << drawn.box.w;
            const float left = drawn.box.x + (drawn.box.w - static_cast<float>(w)) / 2;
            EXPECT_GE(left, 0) << "level " << level + 1 << ": \"" << drawn.text << "\" is cut at the left";
            EXPECT_LE(left + static_cast<float>(w), viewWidth) << "level " << level + 1 << ": \"" << drawn.text << "\" is cut at the right";
        }
    }
}
