// The level select: every button built at once with its locks and stars, the pages and their dots, page
// turns and their refusals, the drag thresholds in any window, the level choice and continue.
#include <algorithm>
#include <cmath>

#include "MenuFixture.h"
#include "PngPicture.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "menus/SwipeSpace.h"

namespace {

using engine::GameObject;

bool imageOn(GameObject& button, const char* child) {
    GameObject* c = button.child(child);
    return c && c->getComponent<engine::Image>()->enabled();
}
// Where a child stands among its siblings: those later are drawn over those earlier.
long childIndex(const GameObject& parent, const std::string& name) {
    const auto& c = parent.children();
    return std::find_if(c.begin(), c.end(), [&](const auto& o) { return o->name() == name; }) - c.begin();
}
engine::Text& number(GameObject& button) { return *button.getComponentInChildren<engine::Text>(); }

// The button of level n (counted from 1), playable or not.
GameObject* levelButton(LevelPages& menu, int n) {
    const auto& page = menu.gContainer.at(static_cast<size_t>((n - 1) / menu.perpage));
    for (const auto& child : page->children())
        if (child->activeSelf() && number(*child).text == std::to_string(n)) return child.get();
    return nullptr;
}

struct LockCase {
    int levelPassed;
    int lastPlayable;  // counted from 1
};
void PrintTo(const LockCase& c, std::ostream* os) { *os << "passed " << c.levelPassed << ", last playable " << c.lastPlayable; }

class LevelLocks : public MenuFixture, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

TEST_P(LevelLocks, LevelsUpToTheFurthestArePlayableAndTheRestShowOnlyTheLock) {
    if (GetParam().levelPassed > 0) prefs().setInt(keys::levelPassed, GetParam().levelPassed);
    open("LevelMenu");
    LevelMenu& m = menu();
    for (int n = 1; n <= GameData::totalLevel; ++n) {
        GameObject* b = levelButton(m, n);
        ASSERT_NE(b, nullptr) << "level " << n;
        const bool playable = n <= GetParam().lastPlayable;
        EXPECT_EQ(b->name() == "level" + std::to_string(n), playable) << b->name();
        EXPECT_EQ(b->getComponent<engine::Button>() != nullptr, playable) << "level " << n;
        EXPECT_EQ(number(*b).enabled(), playable) << "level " << n;
        EXPECT_EQ(imageOn(*b, "lock"), !playable) << "level " << n;
        EXPECT_FALSE(imageOn(*b, "star1")) << "level " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Progress, LevelLocks, ::testing::Values(LockCase{0, 1}, LockCase{5, 6}, LockCase{12, 13}),
                         [](const auto& info) { return "passed" + std::to_string(info.param.levelPassed); });

TEST_F(MenuFixture, StarsShowAsStoredAlsoOnLockedLevels) {
    prefs().setInt(keys::levelPassed, 5);
    prefs().setInt(keys::levelStar(1), 2);
    prefs().setInt(keys::levelStar(2), 3);
    prefs().setInt(keys::levelStar(40), 1);  // locked, yet stored
    prefs().setInt(keys::levelStar(3), 7);   // a damaged count shows the three stars there are
    open("LevelMenu");
    GameObject& two = *levelButton(menu(), 2);
    EXPECT_TRUE(imageOn(two, "star1"));
    EXPECT_TRUE(imageOn(two, "star2"));
    EXPECT_FALSE(imageOn(two, "star3"));
    GameObject& three = *levelButton(menu(), 3);
    EXPECT_TRUE(imageOn(three, "star3"));
    GameObject& locked = *levelButton(menu(), 41);
    EXPECT_TRUE(imageOn(locked, "star1"));
    EXPECT_FALSE(imageOn(locked, "star2"));
    EXPECT_TRUE(imageOn(locked, "lock"));
    EXPECT_TRUE(imageOn(*levelButton(menu(), 4), "star3"));
}

// A level of one star looked the same as one of three: only the stars earned were drawn.
TEST_F(MenuFixture, EveryLevelShowsItsThreeStarPlacesWithTheEarnedStarsOverThem) {
    prefs().setInt(keys::levelPassed, 3);
    prefs().setInt(keys::levelStar(1), 1);
    prefs().setInt(keys::levelStar(2), 2);
    prefs().setInt(keys::levelStar(3), 3);
    prefs().setInt(keys::levelStar(40), 2);  // locked, yet stored
    open("LevelMenu");
    for (auto [n, earned] : {std::pair{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 0}, {41, 2}}) {
        GameObject& b = *levelButton(menu(), n);
        for (int s = 1; s <= 3; ++s) {
            const std::string place = "place" + std::to_string(s), star = "star" + std::to_string(s);
            ASSERT_NE(b.child(place), nullptr) << "level " << n;
            EXPECT_TRUE(imageOn(b, place.c_str())) << "level " << n << ", " << place;
            EXPECT_EQ(imageOn(b, star.c_str()), s <= earned) << "level " << n << ", " << star;
            const engine::Rect p = *engine::screenRectOf(e(), *b.child(place));
            const engine::Rect o = *engine::screenRectOf(e(), *b.child(star));
            EXPECT_EQ(std::pair(p.x, p.y), std::pair(o.x, o.y)) << "level " << n << ": " << star << " is not on its place";
            EXPECT_LT(childIndex(b, place), childIndex(b, star)) << "level " << n << ": " << star << " is drawn under its place";
        }
    }
}

// A level won without a star looked like one never played: both showed three empty places.
TEST_F(MenuFixture, ALevelWonWithoutAStarIsMarkedSolved) {
    prefs().setInt(keys::levelPassed, 4);
    prefs().setInt(keys::levelScore(0), 20);  // won, no star
    prefs().setInt(keys::levelStar(0), 0);
    prefs().setInt(keys::levelScore(1), 110);  // won with stars
    prefs().setInt(keys::levelStar(1), 3);
    // Level 3 was won in the last second: no score stored, yet the level after it opened.
    prefs().setInt(keys::levelScore(7), 15);  // a locked level with a stored win (a store from elsewhere)
    open("LevelMenu");
    const auto solved = [this](int n) {
        engine::GameObject* mark = levelButton(menu(), n)->child("solved");
        return mark && mark->activeSelf();
    };
    for (auto [n, marked] : {std::pair{1, true}, {2, false}, {3, true}, {4, true}, {5, false}, {6, false}, {8, true}})
        EXPECT_EQ(solved(n), marked) << "level " << n;
}

TEST_F(MenuFixture, TheBackCaptionStandsInTheMiddleOfItsButtonClearOfItsIcon) {
    for (const char* lang : {"en", "es", "fr", "de", "pt", "it"}) {
        h().device.language = lang;
        open("LevelMenu");
        const engine::Rect button = *engine::screenRectOf(e(), object("btnBack"));
        const engine::Rect caption = *engine::screenRectOf(e(), *object("btnBack").child("label"));
        const engine::Rect icon = *engine::screenRectOf(e(), *object("btnBack").child("icon"));
        EXPECT_FLOAT_EQ(caption.x + caption.w / 2, button.x + button.w / 2) << lang;
        EXPECT_GE(caption.x, icon.x + icon.w) << lang << ": the caption's box starts over the icon";
    }
}

TEST_F(MenuFixture, TwentySixPagesOfTenWithADotEachTheLastHolding251To260) {
    open("LevelMenu");
    LevelMenu& m = menu();
    EXPECT_EQ(m.pages, 25);
    ASSERT_EQ(m.gContainer.size(), 26u);
    ASSERT_EQ(m.pageDots.size(), 26u);
    ASSERT_EQ(m.groups.size(), 26u);
    for (int k = 0; k < 26; ++k) {
        EXPECT_EQ(m.pageDots[static_cast<size_t>(k)]->name(), "dot_" + std::to_string(k));
        EXPECT_TRUE(m.pageDots[static_cast<size_t>(k)]->activeSelf());
        EXPECT_FLOAT_EQ(m.gContainer[static_cast<size_t>(k)]->localPosition().x, 720.0f * k) << "page " << k;
    }
    std::vector<std::string> last;
    for (const auto& b : m.gContainer[25]->children())
        if (b->activeSelf()) last.push_back(number(*b).text);
    EXPECT_EQ(last, (std::vector<std::string>{"251", "252", "253", "254", "255", "256", "257", "258", "259", "260"}));
    // The templates show as neither a level nor a dot.
    EXPECT_FALSE(m.levelButton->activeSelf());
    EXPECT_FALSE(m.dot->activeSelf());
}

TEST_F(MenuFixture, TotalScoreAndContinueLabelsAreLocalised) {
    prefs().setInt(keys::levelScore(0), 75);
    prefs().setInt(keys::levelScore(4), 30);
    h().device.language = "de";
    open("LevelMenu");
    EXPECT_EQ(object("txtScore").getComponent<engine::Text>()->text, "Gesamtpunkte: 105");
    EXPECT_EQ(object("confirm").getComponentInChildren<engine::Text>()->text, "Weiter");
}

TEST_F(MenuFixture, PageTurnsStopAtBothEndsSilently) {
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    m.GoLeft();
    EXPECT_EQ(m.page, 0);
    EXPECT_TRUE(m.canmove);  // no slide started
    tap("btnLeft");
    EXPECT_EQ(m.page, 0);
    EXPECT_EQ(h().audio.playCount("push"), 0);
    seconds(0.4f);  // the tap's release slid the page back where it was
    for (int k = 1; k <= 25; ++k) {
        tap("btnRight");
        seconds(0.4f);
    }
    EXPECT_EQ(m.page, 25);
    EXPECT_EQ(h().audio.playCount("push"), 25);
    m.GoRight();
    EXPECT_EQ(m.page, 25);
    EXPECT_TRUE(m.canmove);
    EXPECT_EQ(h().audio.playCount("push"), 25);
    // The last page rests where the first did.
    EXPECT_NEAR(m.groups[25]->position().x, 0, 0.01);
}

TEST_F(MenuFixture, ArrowsTakeAFingersWidthOfPressesAroundTheirFaces) {
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    // 40 canvas pixels from the centre: past the 76-pixel face, inside the 84-pixel target (at 720 x 1280
    // a canvas pixel is a window pixel).
    h().tap(centre("btnRight") + engine::Vec2{40, 0});
    seconds(0.4f);
    EXPECT_EQ(m.page, 1);
    h().tap(centre("btnLeft") + engine::Vec2{-40, 40});
    seconds(0.4f);
    EXPECT_EQ(m.page, 0);
    // Beyond it, nothing.
    h().tap(centre("btnRight") + engine::Vec2{0, 46});
    seconds(0.4f);
    EXPECT_EQ(m.page, 0);
}

TEST_F(MenuFixture, TheOuterRowsOfDotsTakeAFingersHeightOfPressesAwayFromTheOtherRow) {
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    // In window pixels (a canvas pixel each here), y down: 40 over a dot of the first row and under one of
    // the last lie past the dot's 40-pixel cell, inside the 84-pixel target; towards the other row each dot
    // keeps its own cell, up to the line between the rows.
    const struct {
        int dot;
        engine::Vec2 from;
    } presses[] = {{3, {0, -40}}, {20, {0, 40}}, {5, {-19, 19}}, {18, {19, -19}}, {12, {0, -60}}, {25, {0, 60}}};
    for (const auto& p : presses) {
        h().tap(centre("dot_" + std::to_string(p.dot)) + p.from);
        seconds(0.4f);
        EXPECT_EQ(m.page, p.dot) << "pressed " << p.from.x << ", " << p.from.y << " from dot " << p.dot;
    }
}

namespace {

// A finger down on a page dot (or beside it), moved in steps of about 10 window pixels through the points
// given, each a dot's centre and an offset from it, and lifted on the last.
struct ScrubCase {
    const char* label;
    int from;
    engine::Vec2 fromOffset;
    std::vector<std::pair<int, engine::Vec2>> through;
    int endPage;
};
void PrintTo(const ScrubCase& c, std::ostream* os) { *os << c.label; }

class DotScrubbing : public MenuFixture, public ::testing::WithParamInterface<ScrubCase> {};

}  // namespace

TEST_P(DotScrubbing, AFingerOnTheDotsGoesToTheNearestAndThroughThePagesAlongThemWithoutDraggingThem) {
    const ScrubCase& c = GetParam();
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    engine::Vec2 at = centre("dot_" + std::to_string(c.from)) + c.fromOffset;
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, at.x, at.y));
    h().frames(1);
    bool dragged = m.isMoving;
    for (const auto& [dot, offset] : c.through) {
        const engine::Vec2 to = centre("dot_" + std::to_string(dot)) + offset;
        const engine::Vec2 d = to - at;
        const int steps = std::max(1, static_cast<int>(std::ceil(std::hypot(d.x, d.y) / 10)));
        for (int i = 1; i <= steps; ++i) {
            const engine::Vec2 p = at + d * (static_cast<float>(i) / static_cast<float>(steps));
            e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, p.x, p.y));
            h().frames(1);
            dragged = dragged || m.isMoving;
        }
        at = to;
    }
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Up, at.x, at.y));
    h().frames(1);
    seconds(0.4f);
    EXPECT_EQ(m.page, c.endPage);
    EXPECT_FALSE(dragged) << "the pages followed the finger";
    EXPECT_NEAR(m.groups[static_cast<size_t>(c.endPage)]->position().x, 0, 0.01);
    EXPECT_EQ(m.pageDots[static_cast<size_t>(c.endPage)]->getComponent<engine::Image>()->color.a, 1.0f);
}

// In window pixels (a canvas pixel each here), y down; the dots are 40 apart, 13 to a row.
INSTANTIATE_TEST_SUITE_P(
    Gestures, DotScrubbing,
    ::testing::Values(ScrubCase{"aTapBesideADot", 6, {22, 0}, {}, 7},
                      ScrubCase{"alongTheRow", 2, {}, {{5, {}}, {9, {}}}, 9},
                      ScrubCase{"backAlongTheRow", 11, {}, {{4, {}}}, 4},
                      ScrubCase{"toTheOtherRow", 3, {}, {{16, {}}}, 16},
                      ScrubCase{"pastTheLastDot", 23, {}, {{25, {150, 0}}}, 25},
                      ScrubCase{"offTheBandOnceBegun", 5, {}, {{8, {0, -150}}}, 8},
                      ScrubCase{"thereAndBackAgain", 0, {}, {{12, {}}, {1, {}}}, 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuFixture, ADragBegunOffTheDotsStillTurnsThePagesAndDoesNotScrub) {
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    // From right to left across the pages, above the dots, as the menus' example script drags.
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Down, 600, 400));
    h().frames(1);
    for (int x = 590; x >= 150; x -= 10) {
        e().post(engine::InputEvent::pointer(engine::PointerPhase::Move, static_cast<float>(x), 400));
        h().frames(1);
    }
    e().post(engine::InputEvent::pointer(engine::PointerPhase::Up, 150, 400));
    h().frames(1);
    seconds(0.5f);
    EXPECT_EQ(m.page, 1);
}

TEST_F(MenuFixture, APageTurnIsRefusedDuringASlideButADotTakesOverAtOnce) {
    openSettled("LevelMenu");
    LevelMenu& m = menu();
    m.GoRight();
    h().frames(2);
    m.GoRight();  // still sliding
    EXPECT_EQ(m.page, 1);
    m.clickDot(*m.pageDots[7]->child("hit"));
    EXPECT_EQ(m.page, 7);
    seconds(0.25f);  // the first slide's time is up, but it was replaced: paging stays closed
    EXPECT_FALSE(m.canmove);
    seconds(0.2f);
    EXPECT_TRUE(m.canmove);
    EXPECT_NEAR(m.groups[7]->position().x, 0, 0.01);
    EXPECT_EQ(m.pageDots[7]->getComponent<engine::Image>()->color.a, 1.0f);
    EXPECT_EQ(m.pageDots[0]->getComponent<engine::Image>()->color.a, 0.5f);
}

TEST_F(MenuFixture, ThePageSlideAndFadesRunWhileTheTimeScaleIsZero) {
    open("LevelMenu");
    e().time().setTimeScale(0);
    seconds(1.1f);
    EXPECT_FALSE(object("Canvas").child("mask")->activeSelf());  // the opening fade is over
    tap("dot_3");
    seconds(0.4f);
    EXPECT_EQ(menu().page, 3);
    EXPECT_NEAR(menu().groups[3]->position().x, 0, 0.01);
}

namespace {

struct ReleaseCase {
    const char* label;
    int width, height;  // the window
    int startPage;
    float toFraction;  // where the drag leaves the current page's centre, as a fraction of the view's width
    float force;
    int endPage;
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.label; }

class SwipeRelease : public MenuFixture, public ::testing::WithParamInterface<ReleaseCase> {};

}  // namespace

TEST_P(SwipeRelease, WhereTheDragLeftThePageAndHowHardChooseThePage) {
    const ReleaseCase& c = GetParam();
    prefs().setInt(keys::levelPassed, 259);
    openSettled("LevelMenu", c.width, c.height);
    LevelMenu& m = menu();
    if (c.startPage > 0) {
        m.clickDot(*m.pageDots[static_cast<size_t>(c.startPage)]->child("hit"));
        seconds(0.4f);
    }
    const engine::View& view = e().view();
    GameObject& current = *m.groups[static_cast<size_t>(c.startPage)];
    // A drag is given in screen pixels: move the page's centre to the asked fraction of the view.
    const float now = view.canvasToScreen({current.position().x, 0}).x;
    const float wanted = view.viewport.x + c.toFraction * view.viewport.w;
    m.move(wanted - now);
    ASSERT_NEAR(swipe_space::pixelsFromCanvasX(view, current.position().x), c.toFraction * view.viewport.w, 0.5);
    EXPECT_TRUE(m.isMoving);
    m.swipePage(c.force);
    seconds(0.4f);
    EXPECT_EQ(m.page, c.endPage);
    EXPECT_FALSE(m.isMoving);
    // Whatever the drag did, the chosen page comes to rest in the middle of the view.
    EXPECT_NEAR(view.canvasToScreen({m.groups[static_cast<size_t>(m.page)]->position().x, 0}).x,
                view.viewport.x + view.viewport.w / 2, 0.5);
}

INSTANTIATE_TEST_SUITE_P(
    Thresholds, SwipeRelease,
    ::testing::Values(ReleaseCase{"slowTo30PercentStays", 720, 1280, 0, 0.3f, 0.5f, 0},
                      ReleaseCase{"slowTo20PercentTurns", 720, 1280, 0, 0.2f, 0.5f, 1},
                      ReleaseCase{"slowTo30PercentStaysOnAPhone", 1080, 1920, 0, 0.3f, 0.5f, 0},
                      ReleaseCase{"slowTo20PercentTurnsOnAPhone", 1080, 1920, 0, 0.2f, 0.5f, 1},
                      ReleaseCase{"slowTo30PercentStaysInAWideWindow", 1920, 1080, 0, 0.3f, 0.5f, 0},
                      ReleaseCase{"slowTo20PercentTurnsInAWideWindow", 1920, 1080, 0, 0.2f, 0.5f, 1},
                      ReleaseCase{"slowRightUnderHalfSlidesBack", 720, 1280, 3, 0.95f, 0.5f, 3},
                      ReleaseCase{"slowRightPastTheEdgeTurnsBack", 720, 1280, 3, 1.05f, 0.5f, 2},
                      ReleaseCase{"flickRightTurnsBack", 720, 1280, 3, 0.55f, 5, 2},
                      ReleaseCase{"flickLeftTurnsOn", 720, 1280, 3, 0.45f, -5, 4},
                      ReleaseCase{"flickRightOnTheFirstPageStays", 720, 1280, 0, 0.7f, 15, 0},
                      ReleaseCase{"slowLeftOnTheLastPageStays", 720, 1280, 25, 0.1f, 0.5f, 25}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuFixture, ALevelPressInTheFrameOfADragsReleaseOpensNothing) {
    prefs().setInt(keys::levelPassed, 3);
    openSettled("LevelMenu");
    const engine::Vec2 at = centre("level2");
    pointer(engine::PointerPhase::Down, at);
    for (float dx : {8.0f, 16.0f, 8.0f, 0.0f}) pointer(engine::PointerPhase::Move, {at.x + dx, at.y});
    pointer(engine::PointerPhase::Up, at);  // back on the button: a click, in the release's frame
    seconds(1.5f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
    EXPECT_EQ(data().cLevel, 3);  // as the progress load left it
    EXPECT_EQ(clicks(), 1);       // the press still clicks
    EXPECT_FALSE(menu().isMoving);

    tap("level2");  // a plain press opens the level
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(data().cLevel, 1);
}

TEST_F(MenuFixture, ALockedLevelTakesNoPress) {
    prefs().setInt(keys::levelPassed, 3);
    openSettled("LevelMenu");
    h().tap(*engine::screenPointOf(e(), *levelButton(menu(), 5)));
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
    EXPECT_EQ(clicks(), 0);
}

namespace {

struct ContinueCase {
    const char* label;
    int stored;
    int opened;
};
void PrintTo(const ContinueCase& c, std::ostream* os) { *os << c.label; }

class Continue : public MenuFixture, public ::testing::WithParamInterface<ContinueCase> {};

}  // namespace

TEST_P(Continue, OpensTheFurthestLevelWithinTheGame) {
    prefs().setInt(keys::levelPassed, GetParam().stored);
    openSettled("LevelMenu");
    tap("confirm");
    EXPECT_EQ(data().cLevel, GetParam().opened);
    EXPECT_EQ(clicks(), 1);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "Game");
    EXPECT_EQ(data().cLevel, GetParam().opened);
}

INSTANTIATE_TEST_SUITE_P(Levels, Continue,
                         ::testing::Values(ContinueCase{"furthest", 12, 12}, ContinueCase{"last", 259, 259},
                                           ContinueCase{"pastTheLast", 400, 259}, ContinueCase{"negative", -3, 0}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MenuFixture, BackAndChoicesDuringTheOpeningFadeChangeNoScene) {
    open("LevelMenu");
    tap("btnBack");
    seconds(1.5f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
    EXPECT_EQ(clicks(), 1);
    tap("btnBack");
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "MainMenu");
}

TEST_F(MenuFixture, TheNextPageNeitherShowsNorTakesPressesInAWideWindowsBars) {
    drawing(1920, 1080);
    prefs().setInt(keys::levelPassed, 20);
    openSettled("LevelMenu", 1920, 1080);
    const engine::Rect view = e().view().viewport;
    const engine::Vec2 eleven = centre("level11");
    ASSERT_GT(eleven.x, view.x + view.w) << "level 11 waits to the right of the view";
    ASSERT_LT(eleven.x, 1920);
    h().tap(eleven);
    seconds(1.1f);
    EXPECT_EQ(e().currentSceneName(), "LevelMenu");
    EXPECT_EQ(clicks(), 0);

    e().render(true);
    TestFolder folder{"letterbox"};
    ASSERT_TRUE(renderer_->savePng((folder.path / "shot.png").string()));
    const Picture shot = readPng(folder.path / "shot.png");
    ASSERT_EQ(shot.w, 1920);
    EXPECT_FALSE(shot.lit(static_cast<int>(eleven.x), static_cast<int>(eleven.y)));
    const engine::Vec2 one = centre("level1");
    EXPECT_TRUE(shot.lit(static_cast<int>(one.x), static_cast<int>(one.y)));
}
