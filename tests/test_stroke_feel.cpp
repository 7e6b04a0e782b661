// How the board answers the stroke, heard through the recording audio and seen on the board: a tick for the
// first node, a tone per lit link climbing the scale, the chord before the win jingle, the thud and the
// shake of a failed stroke; nothing with the effects switched off.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "PlayFixture.h"
#include "board/StrokeFeel.h"
#include "board/StrokeGlow.h"

namespace {
// A path of five nodes: four links, drawn 1-2-3-4-5.
const char* kFourLinks = R"([[[1,0,0],[2,100,0],[3,200,0],[4,300,0],[5,400,0]],[[1,2],[2,3],[3,4],[4,5]],[1,2,3,4,5]])";
}  // namespace

// The sound tests share one pattern: note how many voices were recorded so far, press nodes, then
// pass that count to played() so that only the sounds of those presses are compared.
class StrokeFeel : public PlayFixture {
protected:
    // The sound names played since `from`, in order ("sound/click.wav" reads "click").
    std::vector<std::string> played(size_t from = 0) {
        std::vector<std::string> names;
        const auto& voices = h().audio.voices();
        for (size_t i = from; i < voices.size(); ++i) {
            // The cut runs from after the last slash to the first dot. A name without a slash
            // still works, because npos + 1 wraps to 0, and one without a dot is kept whole.
            std::string f = voices[i].file;
            f = f.substr(f.find_last_of('/') + 1);
            names.push_back(f.substr(0, f.find('.')));
        }
        return names;
    }
};

TEST_F(StrokeFeel, TheStrokeClimbsItsScaleAndEndsOnTheChordBeforeTheWin) {
    play(0, {kFourLinks});
    withSounds();
    const size_t before = h().audio.voices().size();
    press(1);
    EXPECT_EQ(played(before), std::vector<std::string>{"stroke_start"});
    for (int n = 2; n <= 5; ++n) press(n);
    // Three of the four links sound a tone, spread evenly over degrees 1 to 15: 1, then 1 + 14/3 =
    // 5.67 rounded to 6, then 1 + 28/3 = 10.33 rounded to 10. The fourth link wins, so the chord
    // takes the place of its tone.
    const std::vector<std::string> expected{"stroke_start", "stroke_link_1", "stroke_link_6", "stroke_link_10", "stroke_done", "win"};
    EXPECT_EQ(played(before), expected);
}

TEST_F(StrokeFeel, AFailedStrokeThudsAndShakesTheBoardBackToRest) {
    play(0, {kFourLinks});
    withSounds();
    // The rest positions have to be read before the stroke fails, since every offset below is
    // measured from them.
    const float boardX = e().find("chessboard")->localPosition().x, piecesX = e().find("container")->localPosition().x;
    press(1);
    press(2);
    // Counted after two good presses, so the tick and the first link's tone stay out of the
    // comparison.
    const size_t before = h().audio.voices().size();
    press(1);  // back along the lit link
    ASSERT_TRUE(data().isfail);
    EXPECT_EQ(played(before), std::vector<std::string>{"stroke_fail"});
    float widest = 0;
    // Half a second at 60 frames a second. The shake has to reach its widest and be over within
    // these frames, because the rest position is checked straight after the loop.
    for (int frame = 0; frame < 30; ++frame) {
        h().frames(1);
        widest = std::max(widest, std::abs(e().find("chessboard")->localPosition().x - boardX));
        // Offsets are compared rather than positions, as the board and the pieces may rest at
        // different x.
        EXPECT_NEAR(e().find("container")->localPosition().x - piecesX, e().find("chessboard")->localPosition().x - boardX, 1e-5)
            << "the pieces move with the board";
    }
    EXPECT_GT(widest, strokefeel::kShakeWorldUnits / 2);
    EXPECT_LE(widest, strokefeel::kShakeWorldUnits);
    EXPECT_FLOAT_EQ(e().find("chessboard")->localPosition().x, boardX) << "the shake ends where the board rests";
    EXPECT_FLOAT_EQ(e().find("container")->localPosition().x, piecesX);
    EXPECT_EQ(linkState(1, 2), 2) << "the rules leave the board as it was";
}

TEST_F(StrokeFeel, TheEffectsSwitchSilencesTheStroke) {
    play(0, {kFourLinks});
    withSounds();
    // Here 1 is the value that silences the effects, whatever the name suggests.
    data().isSfxOn = 1;
    const size_t before = h().audio.voices().size();
    for (int n = 1; n <= 3; ++n) press(n);
    // Going back to 2 along the lit link fails the stroke, so the silence covers the thud as well
    // as the tick and the tones.
    press(2);
    EXPECT_EQ(played(before), std::vector<std::string>{});
}

struct ToneCase {
    int lit, links, degree;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in ToneCase's namespace; a
// failing case then reads "8 of 15".
void PrintTo(const ToneCase& c, std::ostream* os) { *os << c.lit << " of " << c.links; }

// linkTone() is called directly with numbers, so these cases need no board and no PlayFixture.
class LinkTone : public ::testing::TestWithParam<ToneCase> {};

TEST_P(LinkTone, LaysTheLevelsLinksOverTheScale) {
    EXPECT_EQ(strokefeel::linkTone(GetParam().lit, GetParam().links), "stroke_link_" + std::to_string(GetParam().degree));
}

// The expected degrees follow 1 + 14 * (lit - 1) / (links - 1), rounded: 20 of 40 gives 1 + 14 *
// 19 / 39 = 7.8, so 8. A single link takes the top note, where that formula would divide by zero,
// and counts outside the level are held to the ends: 0 of 4 gives 1, 9 of 4 gives 15.
INSTANTIATE_TEST_SUITE_P(StrokeFeel, LinkTone,
                         ::testing::Values(ToneCase{1, 1, 15}, ToneCase{1, 2, 1}, ToneCase{2, 2, 15}, ToneCase{1, 15, 1},
                                           ToneCase{8, 15, 8}, ToneCase{15, 15, 15}, ToneCase{20, 40, 8},
                                           ToneCase{40, 40, 15}, ToneCase{0, 4, 1}, ToneCase{9, 4, 15}));

TEST(StrokeTones, NeverFallAlongALongStroke) {
    for (int links : {3, 14, 16, 38, 61}) {
        int last = 0;
        for (int lit = 1; lit <= links; ++lit) {
            const int degree = std::stoi(strokefeel::linkTone(lit, links).substr(std::string("stroke_link_").size()));
            // Equal neighbours are allowed: with more links than notes, such as 61, some links in
            // a row must share a note.
            EXPECT_GE(degree, last) << lit << " of " << links;
            last = degree;
        }
        EXPECT_EQ(last, strokefeel::kScaleNotes);
    }
}

// The glow runs from where the player began, which need not be where the level's answer begins.
TEST_F(StrokeFeel, TheWinsGlowRunsAlongTheFigureInTheOrderItWasDrawn) {
    play(0, {kFourLinks});
    for (int n = 5; n >= 1; --n) press(n);
    ASSERT_TRUE(data().isWin);
    // Looks the glow up afresh on each call, because the object goes away when the glow ends and a
    // kept pointer would dangle.
    const auto glowX = [this] {
        engine::GameObject* g = e().find("strokeGlow");
        return g ? std::optional<float>(g->localPosition().x) : std::nullopt;
    };
    const float start = node(5)->localPosition().x, end = node(1)->localPosition().x;
    ASSERT_TRUE(glowX().has_value());
    EXPECT_FLOAT_EQ(*glowX(), start);
    float last = start;
    // Stops a frame short of the glow's full time, so it must still exist at each step; the two
    // frames after the loop carry it past the end.
    for (int frame = 1; frame < static_cast<int>(StrokeGlow::kSeconds * 60); ++frame) {
        h().frames(1);
        ASSERT_TRUE(glowX().has_value()) << "frame " << frame;
        EXPECT_LE(*glowX(), last + 1e-4f) << "it only moves on along the stroke, towards node 1";
        last = *glowX();
    }
    h().frames(2);
    EXPECT_FALSE(glowX().has_value()) << "gone at the end";
    // The last position was read just before the glow vanished, so it may fall slightly short of
    // node 1.
    EXPECT_NEAR(last, end, 0.05f);
    seconds(0.3);
    EXPECT_EQ(panelY("PanelWin"), 0) << "the panel slid in on its own time";
}

TEST_F(StrokeFeel, AFailedStrokeAndItsRetryLeaveNoGlow) {
    play(0, {kFourLinks});
    press(1);
    press(2);
    press(1);
    seconds(1);
    EXPECT_EQ(e().find("strokeGlow"), nullptr);
    tapOn("btnRetryB");
    for (int n = 1; n <= 5; ++n) press(n);
    ASSERT_NE(e().find("strokeGlow"), nullptr);
    EXPECT_FLOAT_EQ(e().find("strokeGlow")->localPosition().x, node(1)->localPosition().x) << "the new stroke's start";
}

TEST_F(StrokeFeel, AFailedStrokeSaysSoUnderTheBoardAndRetryPulsesUntilARetry) {
    play(1, {kFourLinks, kFourLinks});  // a level without the first level's instructions
    // Both references are used again after the retry, so Retry has to reset these objects in
    // place, not rebuild them. Before a failure the objects exist and only their components are
    // switched off.
    engine::GameObject& line = *e().find("lb_fail");
    engine::GameObject& ring = *e().find("retryPulse");
    EXPECT_FALSE(line.getComponent<engine::Text>()->enabled());
    press(1);
    press(2);
    press(1);
    h().frames(1);
    EXPECT_TRUE(line.getComponent<engine::Text>()->enabled());
    EXPECT_EQ(text("lb_fail"), "That link is already drawn: tap Retry");
    EXPECT_FLOAT_EQ(line.localPosition().y, -300) << "right under the board";
    std::vector<float> widths;
    for (int frame = 0; frame < 48; ++frame) {
        h().frames(1);
        widths.push_back(ring.localScale().x);
    }
    EXPECT_TRUE(ring.getComponent<engine::Image>()->enabled());
    EXPECT_GT(*std::max_element(widths.begin(), widths.end()), 1.1f) << "the ring swells";
    EXPECT_LT(*std::min_element(widths.begin(), widths.end()), 1.02f) << "and comes back";
    tapOn("btnRetryB");
    EXPECT_FALSE(line.getComponent<engine::Text>()->enabled());
    EXPECT_FALSE(ring.getComponent<engine::Image>()->enabled());
}

TEST_F(StrokeFeel, OnTheFirstLevelTheLineStandsBelowTheInstructions) {
    play(0, {kFourLinks});
    press(1);
    press(2);
    press(1);
    h().frames(1);
    ASSERT_NE(e().find("lb_ins"), nullptr);
    EXPECT_FLOAT_EQ(e().find("lb_fail")->localPosition().y, -500);
}

// The line says why the stroke failed: a one-way link taken against its arrow is not a link drawn already.
TEST_F(StrokeFeel, AOneWayLinkTakenAgainstItsArrowSaysSo) {
    // Levels count from 0, so this opens the second one, where link 1-2 may be drawn only from 1
    // to 2.
    play(1, {kFourLinks, R"([[[1,0,0],[2,100,0],[3,200,0]],[[1,2,">"],[2,3]],[1,2,3]])"});
    press(2);
    press(1);  // against the arrow from 1 to 2
    h().frames(1);
    ASSERT_TRUE(data().isfail);
    EXPECT_EQ(text("lb_fail"), "Only the way its arrow points: tap Retry");
    tapOn("btnRetryB");
    // The last press of this stroke breaks both rules, against the arrow and over a lit link; the
    // line must then give the drawn link as the reason.
    press(1);
    press(2);
    press(1);  // back along the lit link
    h().frames(1);
    EXPECT_EQ(text("lb_fail"), "That link is already drawn: tap Retry");
}
