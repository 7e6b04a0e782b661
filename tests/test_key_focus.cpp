// Play without a pointer: the focus ring's moves (arrows, Tab, reading order), every control of every
// screen reached by Tab and pressed by Enter with the effect a tap has, dialogs holding the focus, a text
// field owning Space and Enter while it has the focus, and the board played by keys: its nodes, its links by
// the rules of a tap, level 1 and level 12 won.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "MenuFixture.h"
#include "board/BoardKeys.h"
#include "board/PulsorNode.h"
#include "game/Settings.h"
#include "ui/FocusMoves.h"
#include "ui/KeyFocus.h"
#include "ui/TextField.h"

namespace {

using engine::NavKey;
using engine::Rect;

// --- The moves, as geometry --------------------------------------------------------------------------

// A grid of three columns and two rows, 100 x 60 buttons 20 apart, and a wide button under it.
const std::vector<Rect> kGrid = {
    {0, 0, 100, 60},   {120, 0, 100, 60},   {240, 0, 100, 60},    // 0 1 2
    {0, 80, 100, 60},  {120, 80, 100, 60},  {240, 80, 100, 60},   // 3 4 5
    {60, 170, 220, 60},                                           // 6
};

struct MoveCase {
    const char* label;
    std::size_t from;
    NavKey arrow;
    int to;  // -1: nothing that way
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.label; }

class Moves : public ::testing::TestWithParam<MoveCase> {};

TEST_P(Moves, AnArrowGoesToTheNearestStopThatWayKeepingToRowsAndColumns) {
    const MoveCase& c = GetParam();
    const auto to = ui::focus::towards(kGrid, c.from, c.arrow);
    if (c.to < 0) EXPECT_FALSE(to.has_value()) << *to;
    else EXPECT_EQ(to, std::optional<std::size_t>(static_cast<std::size_t>(c.to)));
}

INSTANTIATE_TEST_SUITE_P(Grid, Moves,
                         ::testing::Values(MoveCase{"RightAlongTheRow", 0, NavKey::Right, 1}, MoveCase{"LeftAlongTheRow", 2, NavKey::Left, 1},
                                           MoveCase{"DownTheColumn", 1, NavKey::Down, 4}, MoveCase{"UpTheColumn", 5, NavKey::Up, 2},
                                           // The wide button lies under the middle column and overlaps the outer ones.
                                           MoveCase{"DownOntoAWideButton", 3, NavKey::Down, 6},
                                           MoveCase{"UpFromAWideButtonToTheMiddle", 6, NavKey::Up, 4},
                                           MoveCase{"NothingPastTheEdge", 2, NavKey::Right, -1},
                                           MoveCase{"NothingAboveTheTopRow", 0, NavKey::Up, -1},
                                           MoveCase{"TheKeysThatAreNoArrowsGoNowhere", 0, NavKey::Press, -1}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(FocusOrder, ReadingOrderTakesRowsFromTheTopEachFromTheLeft) {
    // Shuffled, and one stop a few pixels lower than the others of its row.
    const std::vector<Rect> stops = {kGrid[4], kGrid[6], {240, 6, 100, 60}, kGrid[0], kGrid[3], kGrid[1], kGrid[5]};
    const std::vector<std::size_t> order = ui::focus::readingOrder(stops);
    EXPECT_EQ(order, (std::vector<std::size_t>{3, 5, 2, 4, 0, 6, 1}));
    // Points (the board's nodes) share a row only at the same height.
    const std::vector<Rect> points = {{100, 0, 0, 0}, {0, 10, 0, 0}, {0, 0, 0, 0}};
    EXPECT_EQ(ui::focus::readingOrder(points), (std::vector<std::size_t>{2, 0, 1}));
}

TEST(FocusOrder, JoinedPointsComeClosestWayFirstWithinARightAngle) {
    // From the origin (y down): right, a little below right, far right, straight up, and left.
    const std::vector<engine::Vec2> points = {{10, 0}, {10, 3}, {40, 0}, {0, -10}, {-10, 0}};
    EXPECT_EQ(ui::focus::byWay({}, points, NavKey::Right), (std::vector<std::size_t>{0, 2, 1}))
        << "straight on first, the nearer on a tie; straight up is a right angle away and left is behind";
    EXPECT_EQ(ui::focus::byWay({}, points, NavKey::Up), (std::vector<std::size_t>{3}));
    EXPECT_EQ(ui::focus::byWay({}, points, NavKey::Down), (std::vector<std::size_t>{1}));
}

// --- The screens -----------------------------------------------------------------------------------

class KeyPlay : public MenuFixture {
public:
    // What the table's effects look at.
    using MenuFixture::clicks;
    using MenuFixture::e;
    using MenuFixture::h;
    using MenuFixture::prefs;
    using MenuFixture::seconds;

protected:
    // Opens a screen with the focus over it, as the game has it from its start, past the opening fade.
    void openByKeys(const std::string& scene) {
        open(scene, 720, 1280, [this] { ui::keyFocus(ui::Kit(e())); });
        seconds(1.1f);
    }
    void key(NavKey k, int frames = 1) {
        e().post(engine::InputEvent::navigate(k));
        h().frames(frames);
    }
    ui::KeyFocus& focus() { return *e().find("keyFocus")->getComponent<ui::KeyFocus>(); }
    std::string focusedName() {
        const engine::GameObject* o = focus().focused();
        return o ? o->name() : "";
    }
    // Shows the ring, then Tabs until it rings `name`; false when a whole round of Tabs never does.
    bool tabTo(const std::string& name) {
        if (!focus().focused()) key(NavKey::Next);
        for (int i = 0; i < 80 && focusedName() != name; ++i) key(NavKey::Next);
        return focusedName() == name;
    }
    bool ringShown() {
        const engine::GameObject* ring = e().find("keyFocus")->child("ring");
        return ring && ring->activeSelf();
    }
};

// What a press on a control does, seen from outside.
struct Effect {
    const char* what;
    std::function<bool(KeyPlay&)> seen;
};
Effect opens(const char* scene) {
    return {scene, [scene](KeyPlay& t) {
                t.seconds(1.3f);
                return t.e().currentSceneName() == scene;
            }};
}
Effect shows(const char* object) {
    return {object, [object](KeyPlay& t) {
                t.seconds(0.8f);
                return t.e().find(object) != nullptr;
            }};
}

struct ControlCase {
    const char* scene;
    const char* control;
    Effect effect;  // none for a switch, whose press turns it over
};
void PrintTo(const ControlCase& c, std::ostream* os) { *os << c.scene << "." << c.control; }

class EveryControl : public KeyPlay, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(EveryControl, TabReachesItAndEnterDoesWhatATapDoes) {
    const ControlCase& c = GetParam();
    h().social.signedIn = true;
    openByKeys(c.scene);
    ASSERT_TRUE(tabTo(c.control)) << "Tab never rings " << c.control;
    EXPECT_TRUE(ringShown());
    const engine::Toggle* toggle = e().find(c.control)->getComponent<engine::Toggle>();
    const bool wasOn = toggle && toggle->isOn();
    const int before = clicks();
    key(NavKey::Press);
    if (toggle) {
        h().frames(2);  // a switch that remakes its page (high contrast) shows the new state once the page starts
        EXPECT_NE(e().find(c.control)->getComponent<engine::Toggle>()->isOn(), wasOn) << "the switch turns over";
    } else {
        EXPECT_TRUE(c.effect.seen(*this)) << c.effect.what;
        EXPECT_GE(clicks(), before) << "no press plays less than a tap";
    }
}

Effect clicksOnce() {
    return {"a click", [](KeyPlay& t) { return t.clicks() == 1; }};
}
// The shipped store pages are placeholders: the player is told so instead of a page opening.
Effect storePage() {
    return {"the store page's notice", [](KeyPlay& t) { return t.e().notice() == Localization::Get("storeUnset"); }};
}
Effect leaderboard() {
    return {"the leaderboard", [](KeyPlay& t) {
                t.seconds(0.3f);
                return t.h().social.leaderboardShown == 1;
            }};
}
Effect strokeStarted() {
    return {"a stroke started", [](KeyPlay&) { return PulsorNode::startNode.get() != nullptr; }};
}
// The hint panel slides in over the board, which it locks.
Effect tipPanel() {
    return {"the hint panel", [](KeyPlay& t) {
                t.seconds(1.0f);
                return GameData::getInstance().isLock;
            }};
}
Effect languageChanged() {
    return {"another language", [](KeyPlay& t) { return Settings::read(t.prefs()).language != -1; }};
}

INSTANTIATE_TEST_SUITE_P(
    Screens, EveryControl,
    ::testing::Values(ControlCase{"MainMenu", "btnStart", opens("LevelMenu")}, ControlCase{"MainMenu", "btnRules", opens("RulesMenu")},
                      ControlCase{"MainMenu", "btnDaily", opens("Game")}, ControlCase{"MainMenu", "btnSettings", opens("Settings")},
                      ControlCase{"MainMenu", "ToggleMusic", {}}, ControlCase{"MainMenu", "ToggleSfx", {}},
                      ControlCase{"MainMenu", "btnShop", shows("PanelShop")}, ControlCase{"MainMenu", "btnGC", leaderboard()},
                      ControlCase{"MainMenu", "btnMore", storePage()}, ControlCase{"MainMenu", "btnReview", storePage()},
                      ControlCase{"Settings", "colourCues", {}}, ControlCase{"Settings", "reduceMotion", {}},
                      ControlCase{"Settings", "highContrast", {}}, ControlCase{"Settings", "btnLanguage", languageChanged()},
                      ControlCase{"Settings", "btnBack", opens("MainMenu")}, ControlCase{"LevelMenu", "confirm", opens("Game")},
                      ControlCase{"LevelMenu", "level1", opens("Game")}, ControlCase{"LevelMenu", "btnBack", opens("MainMenu")},
                      ControlCase{"RulesMenu", "level1", opens("Game")}, ControlCase{"LevelMenu1", "level1", opens("game")},
                      ControlCase{"Game", "btnMain", opens("MainMenu")}, ControlCase{"Game", "btnMenu", opens("LevelMenu")},
                      ControlCase{"Game", "btnTip", tipPanel()}, ControlCase{"Game", "btnRetryB", clicksOnce()},
                      ControlCase{"Game", "drawArea", strokeStarted()}),
    [](const auto& info) { return std::string(info.param.scene) + "_" + info.param.control; });

// Every control a tap could press now, found apart from the focus: a button or switch that can be pressed,
// whose centre a press reaches.
std::set<std::string> pressableByTap(engine::Engine& e) {
    std::set<std::string> names;
    e.forEachActiveObject([&](engine::GameObject& o) {
        const auto* button = o.getComponent<engine::Button>();
        const auto* toggle = o.getComponent<engine::Toggle>();
        const auto* face = o.getComponent<engine::Widget>();
        if (!face || !face->enabled() || (!button && !toggle)) return;
        if ((button && !button->interactable) || (toggle && !toggle->interactable)) return;
        for (const engine::GameObject* p = o.parent(); p; p = p->parent())
            if (const auto* b = p->getComponent<engine::Button>(); b && !b->interactable) return;
        if (e.pressTarget(face->screenRect().centre()) == &o) names.insert(o.name());
    });
    return names;
}

class EveryScreen : public KeyPlay, public ::testing::WithParamInterface<const char*> {};

TEST_P(EveryScreen, TabGoesRoundEveryControlATapCouldPressAndBack) {
    openByKeys(GetParam());
    key(NavKey::Next);
    const std::string first = focusedName();
    ASSERT_FALSE(first.empty()) << "the first key shows the ring on a stop";
    std::set<std::string> seen{first};
    int round = 0;
    for (; round < 200; ++round) {
        key(NavKey::Next);
        if (focusedName() == first) break;
        seen.insert(focusedName());
    }
    EXPECT_LT(round, 200) << "Tab comes back to where it began";
    std::set<std::string> expected = pressableByTap(e());
    if (e().find("drawArea")) expected.insert("drawArea");  // the board, one stop whose keys are its own
    EXPECT_EQ(seen, expected);
    // Shift+Tab goes the same round the other way.
    key(NavKey::Previous);
    key(NavKey::Next);
    EXPECT_EQ(focusedName(), first);
}

namespace {

// The rectangles together, in window pixels.
Rect around(const std::vector<Rect>& rects) {
    Rect all = rects.front();
    for (const Rect& r : rects) {
        const float right = std::max(all.x + all.w, r.x + r.w), bottom = std::max(all.y + all.h, r.y + r.h);
        all.x = std::min(all.x, r.x);
        all.y = std::min(all.y, r.y);
        all.w = right - all.x;
        all.h = bottom - all.y;
    }
    return all;
}

// Where a press reaches `o`: its own controls and those of its children that take no press of their own (a
// clear area round a face), together.
void pressAreas(engine::GameObject& o, std::vector<Rect>& out, bool top = true) {
    if (!o.activeSelf()) return;
    if (!top && std::any_of(o.components().begin(), o.components().end(), [](const auto& c) { return c->template as<engine::Button>(); })) return;
    for (const auto& c : o.components())
        if (const auto* w = c->as<engine::Widget>(); w && w->enabled() && w->raycastTarget) out.push_back(w->screenRect());
    for (const auto& child : o.children()) pressAreas(*child, out, false);
}

}  // namespace

// The player's finger is 44 CSS pixels wide on a phone 390 pixels wide: every control a tap could press takes
// presses that far each way at least. The page dots, narrower each, are one strip for a finger together.
TEST_P(EveryScreen, EveryControlTakesPressesAFingertipWideOnAPhone) {
    openByKeys(GetParam());
    const float cssPerPixel = 390.0f / e().view().viewport.w;
    std::vector<Rect> dots;
    for (const engine::ControlStop& stop : e().reachableControls()) {
        std::vector<Rect> areas;
        pressAreas(*stop.object, areas);
        ASSERT_FALSE(areas.empty()) << stop.object->name();
        const engine::GameObject* parent = stop.object->parent();
        if (parent && parent->name().rfind("dot_", 0) == 0) {
            dots.push_back(around(areas));
            continue;
        }
        const Rect r = around(areas);
        EXPECT_GE(r.w * cssPerPixel, 44) << stop.object->name();
        EXPECT_GE(r.h * cssPerPixel, 44) << stop.object->name();
    }
    if (dots.empty()) return;
    const Rect strip = around(dots);
    EXPECT_GE(strip.w * cssPerPixel, 44) << "the page dots";
    EXPECT_GE(strip.h * cssPerPixel, 44) << "the page dots";
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryScreen, ::testing::Values("MainMenu", "Settings", "LevelMenu", "LevelMenu1", "RulesMenu", "Game"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(KeyPlay, TheFirstKeyOnlyShowsTheRingOnTheScreensFirstStopAndThePointerHidesIt) {
    openByKeys("MainMenu");
    EXPECT_FALSE(ringShown());
    key(NavKey::Press);
    EXPECT_EQ(focusedName(), "btnStart") << "the play button leads";
    EXPECT_EQ(clicks(), 0) << "the key that shows the ring presses nothing";
    seconds(1.3f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
    tap("btnRules");
    EXPECT_FALSE(ringShown()) << "a pointer's press hides the ring";
    EXPECT_EQ(focus().focused(), nullptr);
}

TEST_F(KeyPlay, ArrowsMoveTheRingTheWayPressedOverTheMainMenu) {
    openByKeys("MainMenu");
    key(NavKey::Next);
    const std::vector<std::pair<NavKey, const char*>> steps = {
        {NavKey::Down, "ToggleMusic"}, {NavKey::Right, "ToggleSfx"}, {NavKey::Right, "ToggleSfx"},  // nothing further right
        {NavKey::Down, "btnReview"},   {NavKey::Left, "btnMore"},    {NavKey::Up, "ToggleMusic"},
        {NavKey::Up, "btnStart"},      {NavKey::Up, "btnRules"}};
    for (const auto& [arrow, name] : steps) {
        key(arrow);
        EXPECT_EQ(focusedName(), name);
    }
}

TEST_F(KeyPlay, AnOpenDialogHoldsTheFocusAndGivesItBackWhenItCloses) {
    openByKeys("MainMenu");
    ASSERT_TRUE(tabTo("btnShop"));
    key(NavKey::Press);
    seconds(0.3f);
    EXPECT_EQ(focusedName(), "btnClose") << "the ring goes into the dialog at once";
    for (NavKey k : {NavKey::Next, NavKey::Previous, NavKey::Up, NavKey::Left}) {
        key(k);
        EXPECT_EQ(focusedName(), "btnClose") << "nothing behind the shade is reached";
    }
    key(NavKey::Press);
    seconds(0.3f);
    EXPECT_FALSE(e().find("PanelShop"));
    EXPECT_EQ(focusedName(), "btnStart") << "the ring comes back to the screen's first stop";
}

// --- A text field among the controls ----------------------------------------------------------------

// Space and Enter on "Play a code" as SDL sends them, the key and its text in one frame: with the ring on the
// field (or still hidden, the first key bringing it to the field) they are the field's, a space typed or the
// code handed in; with the ring on a button they press that button only, and typing goes nowhere.
struct TypingCase {
    const char* name;
    const char* ring;  // "" leaves the ring hidden
    std::vector<engine::InputEvent> keys;
    std::string text;  // the field's, after the keys
    bool handedIn;     // the code was judged (it is too short: its line shows)
};
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.name; }

const std::vector<engine::InputEvent> kSpace = {engine::InputEvent::navigate(NavKey::Press), engine::InputEvent::typed(" ")};
const std::vector<engine::InputEvent> kEnter = {engine::InputEvent::textEdit(engine::TextEdit::Submit),
                                                engine::InputEvent::navigate(NavKey::Press)};

class TypingWithKeys : public KeyPlay, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TypingWithKeys, TheFieldOwnsTheKeysWhileItHasTheFocus) {
    const TypingCase& c = GetParam();
    openByKeys("PlayCode");
    h().clipboard.held = "FE3Z";
    e().post(engine::InputEvent::typed("285K"));
    h().frames(1);
    if (*c.ring) {
        ASSERT_TRUE(tabTo(c.ring));
    }
    const int before = clicks();
    for (const engine::InputEvent& k : c.keys) e().post(k);
    h().frames(1);
    EXPECT_EQ(object("codeField").getComponent<ui::TextField>()->text(), c.text);
    EXPECT_EQ(object("codeProblem").getComponent<engine::Text>()->enabled(), c.handedIn);
    const bool onButton = std::string(c.ring) == "btnPaste" || std::string(c.ring) == "btnPlay";
    const bool pressed = onButton && std::any_of(c.keys.begin(), c.keys.end(), [](const engine::InputEvent& k) {
                             return k.kind == engine::InputEvent::Kind::Nav;
                         });
    EXPECT_EQ(clicks() - before, pressed ? 1 : 0) << "only a button's press clicks";
    EXPECT_EQ(focusedName(), *c.ring ? c.ring : "codeField") << "the ring stays, or comes to the field first";
    seconds(1.3f);
    EXPECT_EQ(e().currentSceneName(), "PlayCode");
}

INSTANTIATE_TEST_SUITE_P(
    PlayCode, TypingWithKeys,
    ::testing::Values(TypingCase{"SpaceWithTheRingHidden", "", kSpace, "285K ", false},
                      TypingCase{"SpaceInTheField", "codeField", kSpace, "285K ", false},
                      TypingCase{"SpaceOnPaste", "btnPaste", kSpace, "FE3Z", false},
                      TypingCase{"SpaceOnPlay", "btnPlay", kSpace, "285K", true},
                      TypingCase{"TypingOnPaste", "btnPaste", {engine::InputEvent::typed("F")}, "285K", false},
                      TypingCase{"EnterInTheField", "codeField", kEnter, "285K", true},
                      TypingCase{"EnterOnPaste", "btnPaste", kEnter, "FE3Z", false},
                      TypingCase{"EnterOnPlay", "btnPlay", kEnter, "285K", true}),
    [](const auto& info) { return std::string(info.param.name); });

// --- The board -------------------------------------------------------------------------------------

class KeyBoard : public KeyPlay {
protected:
    void play(int level) {
        data().cLevel = level - 1;
        openByKeys("Game");
        key(NavKey::Press);  // shows the ring: the board leads
        ASSERT_EQ(focusedName(), "drawArea");
    }
    BoardKeys& board() { return *e().find("drawArea")->getComponent<BoardKeys>(); }
    std::string ringed() {
        const engine::GameObject* o = board().ringed();
        return o ? o->name() : "";
    }
    void type(const std::vector<NavKey>& ks) {
        for (NavKey k : ks) key(k);
    }
    bool won() { return data().isWin; }
};

using K = NavKey;

TEST_F(KeyBoard, LevelOneIsWonByKeysAlone) {
    play(1);
    EXPECT_EQ(ringed(), "node_1") << "the first node in reading order";
    type({K::Press, K::Right});
    EXPECT_EQ(ringed(), "node_2");
    key(K::Press);
    EXPECT_TRUE(won());
    seconds(1.5f);
    EXPECT_EQ(prefs().getInt(keys::levelPassed, 0), 1);
}

TEST_F(KeyBoard, LevelTwelveIsWonByKeysAloneTheSameArrowAgainTakingTheNextClosestWay) {
    play(12);
    EXPECT_EQ(ringed(), "node_2");
    // 2 1 3 5 4 2 3, then from 3 the closest way down is 5, the next closest 4.
    type({K::Press, K::Right, K::Press, K::Left, K::Press, K::Down, K::Press, K::Right, K::Press, K::Up, K::Press, K::Left, K::Press});
    key(K::Down);
    EXPECT_EQ(ringed(), "node_5");
    key(K::Down);
    EXPECT_EQ(ringed(), "node_4");
    key(K::Press);
    EXPECT_TRUE(won());
    seconds(1.5f);
    EXPECT_EQ(prefs().getInt(keys::levelPassed, 0), 12);
}

TEST_F(KeyBoard, ArrowsKeepToTheJoinedNodesAndALitLinkFailsTheStrokeAsATapWould) {
    play(12);
    type({K::Press, K::Right, K::Press});  // 2 then 1: current 1, joined to 2 and 3 only
    EXPECT_EQ(ringed(), "node_1") << "the ring comes back to the stroke's node";
    key(K::Down);
    EXPECT_EQ(ringed(), "node_1") << "nothing joined lies below";
    key(K::Up);
    EXPECT_EQ(ringed(), "node_2");
    key(K::Press);  // back along the lit link
    EXPECT_TRUE(data().isfail);
    EXPECT_FALSE(won());
    // Retry, by Tab, and the board again.
    ASSERT_TRUE(tabTo("btnRetryB"));
    key(K::Press);
    EXPECT_FALSE(data().isfail);
    ASSERT_TRUE(tabTo("drawArea"));
    EXPECT_EQ(ringed(), "node_2") << "a new attempt starts the ring over";
    EXPECT_EQ(PulsorNode::currentNode.get(), nullptr);
}

TEST_F(KeyBoard, TheWinPanelTakesTheFocusFromTheBoard) {
    play(1);
    type({K::Press, K::Right, K::Press});
    seconds(2.5f);
    // A fresh install's first win brings the interstitial over the panel: its close is all there is.
    if (e().find("btnCloseAd")) {
        EXPECT_EQ(focusedName(), "btnCloseAd");
        key(K::Press);
        seconds(0.5f);
    }
    EXPECT_NE(focusedName(), "drawArea") << "the panel's backdrop covers the board";
    ASSERT_TRUE(tabTo("btnContinue"));
    key(K::Press);
    seconds(1.5f);
    EXPECT_EQ(data().cLevel, 1) << "on to level 2";
}

}  // namespace
