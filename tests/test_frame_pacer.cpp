// The interactive loop's clock: frame steps fall due every 1/60 s of wall time, a stall is caught up only
// a few steps' worth, and the wait in between never spins.
#include <gtest/gtest.h>

#include "app/FramePacer.h"

using app::FramePacer;

namespace {
constexpr double kStep = 1.0 / 60.0;
}

TEST(FramePacer, StepsFallDueOncePerStepOfWallTime) {
    FramePacer pacer(10.0, kStep, 4);
    EXPECT_EQ(pacer.due(10.0), 1) << "the first step is due at once";
    EXPECT_EQ(pacer.due(10.0), 0);
    EXPECT_NEAR(pacer.untilNext(10.0), kStep, 1e-9);
    EXPECT_NEAR(pacer.untilNext(10.01), kStep - 0.01, 1e-9);
    EXPECT_EQ(pacer.due(10.01), 0) << "woken early by an event: no step yet";
    // A second of steady waking at each deadline gives sixty steps, never two at once.
    int steps = 0;
    for (int i = 1; i <= 60; ++i) {
        const int due = pacer.due(10.0 + i * kStep + 1e-6);
        EXPECT_LE(due, 1);
        steps += due;
    }
    EXPECT_EQ(steps, 60);
}

TEST(FramePacer, AStallIsCaughtUpOnlyAFewStepsThenDropped) {
    FramePacer pacer(0.0, kStep, 4);
    ASSERT_EQ(pacer.due(0.0), 1);
    EXPECT_EQ(pacer.due(2.5 * kStep), 2) << "a late wake catches up the steps it missed";
    EXPECT_EQ(pacer.due(2.0), 4) << "a two-second stall runs only the catch-up steps";
    EXPECT_EQ(pacer.due(2.0), 0) << "the rest of the stall is dropped, not raced through";
    EXPECT_NEAR(pacer.untilNext(2.0), kStep, 1e-9);
    EXPECT_DOUBLE_EQ(pacer.untilNext(5.0), 0.0) << "overdue: no waiting";
}

TEST(FramePacer, StepsAtRestAreSleptThroughAndAllRunOnWaking) {
    FramePacer pacer(0.0, kStep, 4);
    ASSERT_EQ(pacer.due(0.0), 1);
    pacer.rest(10);
    EXPECT_NEAR(pacer.untilNext(0.0), 11 * kStep, 1e-9) << "the wait lasts to the step after the ten";
    EXPECT_EQ(pacer.due(11 * kStep + 1e-6), 11) << "every step slept through runs, beyond the catch-up limit";
    EXPECT_NEAR(pacer.untilNext(11 * kStep + 1e-6), kStep - 1e-6, 1e-9) << "and the pace goes on from there";
    pacer.rest(30);
    EXPECT_EQ(pacer.due(14.5 * kStep), 3) << "input waking it early runs only the steps already due";
    EXPECT_NEAR(pacer.untilNext(14.5 * kStep), 0.5 * kStep, 1e-9) << "a rest ends with the pass that woke";
}
