// Stars for a won level: the par time of its link count, worked in single precision, and the margins.
#include <gtest/gtest.h>

#include "board/Rating.h"

namespace {

// The par is in whole seconds and does not start from zero: 0 and 3 links both give 2.
struct ParCase {
    int links;
    int par;
};

class ParTime : public ::testing::TestWithParam<ParCase> {};

TEST_P(ParTime, FollowsTheTable) { EXPECT_EQ(parTime(GetParam().links), GetParam().par) << GetParam().links << " links"; }

// 36, 37, 60 and 61 links are where a double-precision quotient would round up to a whole second more.
INSTANTIATE_TEST_SUITE_P(Links, ParTime,
                         ::testing::Values(ParCase{0, 2}, ParCase{3, 2}, ParCase{4, 3}, ParCase{5, 3}, ParCase{7, 4},
                                           ParCase{9, 5}, ParCase{10, 6}, ParCase{11, 6}, ParCase{12, 7}, ParCase{15, 7},
                                           ParCase{17, 8}, ParCase{20, 10}, ParCase{27, 12}, ParCase{31, 14},
                                           ParCase{36, 16}, ParCase{37, 16}, ParCase{60, 26}, ParCase{61, 26}),
                         [](const auto& info) { return std::to_string(info.param.links) + "links"; });

struct StarCase {
    int links;
    int elapsed;
    int stars;
};

class Stars : public ::testing::TestWithParam<StarCase> {};

// For 10 links the par is 6: up to 6 s earns three stars, up to 11 two, up to 26 one, and 27 none.
// The limits are thus par, par + 5 and par + 20, each included; 61 links, with a par of 26, agree
// at 46 and 47 s.
TEST_P(Stars, DropOneAtEachMargin) {
    const StarCase c = GetParam();
    // starsFor takes the elapsed time first and the par second; both are plain numbers, so swapped
    // arguments would still compile.
    EXPECT_EQ(starsFor(c.elapsed, parTime(c.links)), c.stars) << c.links << " links after " << c.elapsed << " s";
}

INSTANTIATE_TEST_SUITE_P(Margins, Stars,
                         ::testing::Values(StarCase{10, 0, 3}, StarCase{10, 6, 3}, StarCase{10, 7, 2}, StarCase{10, 11, 2},
                                           StarCase{10, 12, 1}, StarCase{10, 26, 1}, StarCase{10, 27, 0},
                                           StarCase{10, 120, 0}, StarCase{36, 16, 3}, StarCase{36, 17, 2},
                                           StarCase{60, 26, 3}, StarCase{60, 27, 2}, StarCase{61, 46, 1},
                                           StarCase{61, 47, 0}),
                         [](const auto& info) {
                             // Test names must be unique within a suite, and 10 links appears with
                             // several times, so the name needs both numbers, as in 10links6s and
                             // 10links7s.
                             return std::to_string(info.param.links) + "links" + std::to_string(info.param.elapsed) + "s";
                         });

}  // namespace
