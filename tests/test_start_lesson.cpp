// Teaching the start: on an opening level with two odd nodes, a stroke that started on another node and failed
// rings the odd nodes and the instructions line says why, for the level's later attempts too; a stroke that
// started on an odd node, or a later level, gets no such help.
#include <gtest/gtest.h>

#include "PlayFixture.h"
#include "TextRuler.h"
#include "services/Localization.h"

namespace {

// A square with a diagonal 1-3: nodes 1 and 3 have three links, 2 and 4 two.
const char* const squareWithADiagonal =
    "[[[1,0,0],[2,200,0],[3,200,200],[4,0,200]],[[1,2],[2,3],[3,4],[4,1],[1,3]],[1,2,3,4,1,3]]";

class StartLessonTest : public PlayFixture {
protected:
    void openAt(int level) { play(level, std::vector<std::string>(12, squareWithADiagonal)); }
    bool ringed(int n) { return node(n)->child("startRing") != nullptr; }
    // A stroke from `first` to `second` and back: the link is drawn twice, the stroke fails. A frame between
    // presses, as a finger moves, or all three in one frame, as a quick drag crosses them.
    void failFrom(int first, int second, bool inOneFrame = false) {
        for (int n : {first, second, first}) {
            press(n);
            if (!inOneFrame) h().frames(1);
        }
        h().frames(1);
    }
    std::string instructions() {
        engine::GameObject* line = e().find("UI")->child("lb_ins");
        return line->activeSelf() ? line->getComponent<engine::Text>()->text : "<off>";
    }
};

TEST_F(StartLessonTest, AFailedStrokeFromAnEvenNodeRingsTheOddNodesOnAnOpeningLevel) {
    openAt(2);
    failFrom(2, 1);
    ASSERT_TRUE(data().isfail);
    EXPECT_TRUE(ringed(1));
    EXPECT_TRUE(ringed(3));
    EXPECT_FALSE(ringed(2));
    EXPECT_FALSE(ringed(4));
    EXPECT_EQ(instructions(), Localization::Get("lb_start"));
    // The next attempt starts with the rings on.
    main().OnRetryClick();
    h().frames(2);
    EXPECT_TRUE(ringed(1));
    EXPECT_TRUE(ringed(3));
}

TEST_F(StartLessonTest, AFailedStrokeFromAnOddNodeGetsNoHelp) {
    for (bool inOneFrame : {false, true}) {
        openAt(2);
        failFrom(1, 2, inOneFrame);
        ASSERT_TRUE(data().isfail);
        EXPECT_FALSE(ringed(1)) << "in one frame: " << inOneFrame;
        EXPECT_FALSE(ringed(3)) << "in one frame: " << inOneFrame;
        EXPECT_EQ(instructions(), "<off>") << "in one frame: " << inOneFrame;
    }
}

TEST_F(StartLessonTest, LaterLevelsGiveNoHelp) {
    openAt(10);
    failFrom(2, 1);
    ASSERT_TRUE(data().isfail);
    EXPECT_FALSE(ringed(1));
    EXPECT_FALSE(ringed(3));
}

// The line that says why keeps its two lines in the instructions' width in every language.
class StartLessonWords : public StartLessonTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        renderer = &recorder_;
        language = GetParam();
    }
    texts::TextRecorder recorder_;
};

TEST_P(StartLessonWords, FitTheInstructionsLine) {
    texts::Ruler ruler;
    ASSERT_TRUE(ruler.ready()) << TTF_GetError();
    openAt(2);
    failFrom(2, 1);
    e().render(true);
    const std::string why = Localization::Get("lb_start");
    ASSERT_NE(why, "lb_start");
    int found = 0;
    for (const texts::TextRecorder::Drawn& drawn : recorder_.texts)
        if (drawn.text == why) {
            ++found;
            EXPECT_TRUE(texts::keepsItsLines(ruler, drawn));
        }
    EXPECT_EQ(found, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, StartLessonWords, ::testing::Values("en", "es", "fr", "de", "pt", "it"));

}  // namespace
