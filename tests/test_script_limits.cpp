// What a script may ask for: numbers are range-checked before they become frames, pixels or clock
// seconds, a drag has a bounded number of steps, and a stop signal ends the run after the frame in hand.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "Headless.h"
#include "app/ScriptRunner.h"
#include "engine/Log.h"

namespace {

struct TooMuch {
    const char* name;
    const char* line;
    const char* asksFor;  // the end of the message, after the line's own text
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type. Without it a failing case is printed as raw bytes.
void PrintTo(const TooMuch& c, std::ostream* os) { *os << c.name; }

class ScriptLineTooMuch : public ::testing::TestWithParam<TooMuch> {};

TEST_P(ScriptLineTooMuch, IsRefusedNamingTheLineBeforeAnythingRuns) {
    const TooMuch& c = GetParam();
    const auto parsed = app::parseScript(std::string("wait 1\n") + c.line + "\n", "s.txt");
    EXPECT_TRUE(parsed.commands.empty());
    EXPECT_EQ(parsed.error, std::string("s.txt:2: \"") + c.line + "\" asks for " + c.asksFor);
}

// 216000 frames are 3600 seconds at 60 frames a second, so both waits share one limit. 2147483648
// is one more than a 32-bit int holds, while 3e38 still fits a float, so the check has to come
// before any conversion to int.
INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptLineTooMuch,
    ::testing::Values(TooMuch{"WaitPastAnInt", "wait 1e10", "more than 216000 frames"},
                      TooMuch{"WaitJustPastTheLimit", "wait 216001", "more than 216000 frames"},
                      TooMuch{"WaitSecHuge", "waitsec 1e300", "more than 3600 seconds"},
                      TooMuch{"DragToFloatMax", "drag 0 0 3e38 0", "a point more than 100000 pixels away"},
                      TooMuch{"DragPastAnInt", "drag 0 0 2147483648 0", "a point more than 100000 pixels away"},
                      TooMuch{"TapFarAway", "tap -100001 5", "a point more than 100000 pixels away"},
                      TooMuch{"ClockPastACentury", "clock +1e300", "a clock move of more than 100 years"}),
    [](const ::testing::TestParamInfo<TooMuch>& info) { return std::string(info.param.name); });

// The limits are inclusive. The drag's ends lie 200000 pixels apart and still parse, so the pixel
// limit holds for each coordinate, not for the length of a leg. The clock value is 100 years of
// 365 days: 100 * 365 * 86400 = 3153600000 seconds.
TEST(ScriptLimits, TheLargestAllowedValuesParse) {
    const auto parsed = app::parseScript("wait 216000\nwaitsec 3600\ndrag -100000 0 100000 0\nclock -3153600000\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.commands[0].frames, 216000);
}

TEST(ScriptLimits, AByteOrderMarkAtTheStartIsSkipped) {
    // The first line ends in a carriage return as well, which must not spoil its number. The \xBF
    // escape ends only because 'w' is no hex digit; a command starting with a to f would need the
    // literal split there.
    const auto parsed = app::parseScript("\xEF\xBB\xBFwait 2\r\nquit\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    ASSERT_EQ(parsed.commands.size(), 2u);
    EXPECT_EQ(parsed.commands[0].frames, 2);
    // Only at the start: one further in is a fault of its line.
    EXPECT_EQ(app::parseScript("wait 1\n\xEF\xBB\xBFwait 2\n", "s.txt").error.rfind("s.txt:2: cannot understand", 0), 0u);
}

TEST(ScriptLimits, AScriptPastTheSizeLimitIsRefused) {
    // One byte past the limit. The message below spells the limit out in figures and has to agree
    // with kMaxScriptBytes.
    const std::string text(app::kMaxScriptBytes + 1, '#');
    EXPECT_EQ(app::parseScript(text, "s.txt").error, "s.txt: the script is larger than 1048576 bytes");
}

TEST(ScriptLimits, ADragPastItsStepsStopsWithStatusTwoBeforeMovingOnThatLeg) {
    Headless h;
    app::ScriptRunner runner(h.e(), nullptr);
    // Ten legs across 200000 pixels: 20000 steps each, 100000 allowed in one drag.
    std::string line = "drag";
    // Eleven points, alternating between the two ends, make ten legs.
    for (int leg = 0; leg <= 10; ++leg) line += leg % 2 ? " 100000 0" : " -100000 0";
    // Each point is within the pixel limit, so the line parses; the step limit only shows when the
    // drag runs.
    const auto parsed = app::parseScript(line + "\n", "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    engine::LogCapture log;
    EXPECT_EQ(runner.run(parsed, "s.txt"), 2);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"s.txt:1: the drag needs more than 100000 steps"});
    // At 10 pixels a step a leg takes 20000 frames. Five legs use up the 100000 steps exactly, and
    // the sixth is refused before its first step, which leaves 1 + 100000 frames.
    EXPECT_EQ(h.e().time().frameCount(), 1 + 5 * 20000) << "the down, then five whole legs";
}

struct Stop {
    const char* name;
    int signal;
    const char* script;
    int line;  // the line running when the signal came
};
void PrintTo(const Stop& c, std::ostream* os) { *os << c.name; }

class ScriptStopSignal : public ::testing::TestWithParam<Stop> {};

TEST_P(ScriptStopSignal, EndsTheRunAfterTheFrameInHandWith128PlusTheSignal) {
    const Stop& c = GetParam();
    Headless h;
    app::ScriptRunner runner(h.e(), nullptr);
    // Stands in for a real signal: it gives 0 until frame 50 and the signal's number from then on,
    // so the stop falls on a known frame. A count of exactly 50 below means the runner asks after
    // each frame, even inside a long command.
    runner.stopSignal = [&] { return h.e().time().frameCount() >= 50 ? c.signal : 0; };
    engine::LogCapture log;
    EXPECT_EQ(runner.run(app::parseScript(c.script, "s.txt"), "s.txt"), 128 + c.signal);
    EXPECT_EQ(h.e().time().frameCount(), 50);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"s.txt:" + std::to_string(c.line) + ": stopped by signal " +
                                                    std::to_string(c.signal)});
}

INSTANTIATE_TEST_SUITE_P(
    Signals, ScriptStopSignal,
    ::testing::Values(Stop{"TermDuringAWait", SIGTERM, "wait 10\nwait 100000\ntap 1 1\n", 2},
                      Stop{"IntDuringAWaitSec", SIGINT, "waitsec 3000\n", 1},
                      Stop{"TermDuringADrag", SIGTERM, "wait 10\ndrag 0 0 5000 0\nwait 5\n", 2}),
    [](const ::testing::TestParamInfo<Stop>& info) { return std::string(info.param.name); });

struct Timing {
    const char* name;
    const char* script;
    long frames;  // exactly this many frames stepped
};
void PrintTo(const Timing& c, std::ostream* os) { *os << c.name; }

class ScriptTiming : public ::testing::TestWithParam<Timing> {};

// A wait's frames are the frames it asks for, not one more: a fade's progress after it depends on them.
TEST_P(ScriptTiming, AWaitStepsExactlyTheFramesItAsksFor) {
    const Timing& c = GetParam();
    // A new engine for each case, so frameCount is the number of frames this script stepped.
    Headless h;
    app::ScriptRunner runner(h.e(), nullptr);
    const auto parsed = app::parseScript(c.script, "s.txt");
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(runner.run(parsed, "s.txt"), 0);
    EXPECT_EQ(h.e().time().frameCount(), c.frames);
}

// At 60 frames a second 0.1 s is 6 frames and 0.05 s is 3. Five single waits make an extra frame
// per wait add up: 10 instead of 5. In the last case the tap itself takes 3 frames between the two
// waits, 8 in all.
INSTANTIATE_TEST_SUITE_P(
    Waits, ScriptTiming,
    ::testing::Values(Timing{"WaitZero", "wait 0\n", 0}, Timing{"WaitOne", "wait 1\n", 1},
                      Timing{"FiveWaitOnes", "wait 1\nwait 1\nwait 1\nwait 1\nwait 1\n", 5},
                      Timing{"WaitSecATenth", "waitsec 0.1\n", 6}, Timing{"WaitSecZero", "waitsec 0\n", 0},
                      Timing{"WaitsThenATap", "wait 2\ntap 1 1\nwaitsec 0.05\n", 2 + 3 + 3}),
    [](const ::testing::TestParamInfo<Timing>& info) { return std::string(info.param.name); });

}  // namespace
