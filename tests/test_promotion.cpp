// What the house ads advertise for a player's progress: the next locked stretch of levels, a level to win
// again for three stars, the leaderboard, and in the relaxed game the timed one; their words in each language
// with the numbers put in.
#include <gtest/gtest.h>

#include <map>

#include "game/GameData.h"
#include "game/Promotion.h"

namespace {

struct PitchCase {
    const char* name;
    int levelPassed;
    std::vector<int> stars;
    std::vector<std::string> keys;
    std::map<std::string, int> numbers;  // over every pitch
    bool relaxed = false;
};
void PrintTo(const PitchCase& c, std::ostream* os) { *os << c.name; }

class Pitches : public ::testing::TestWithParam<PitchCase> {};

TEST_P(Pitches, FollowTheProgress) {
    const PitchCase& c = GetParam();
    const auto got = promotion::pitches(c.levelPassed, c.stars, GameData::totalLevel, c.relaxed);
    std::vector<std::string> keys;
    std::map<std::string, int> numbers;
    for (const auto& p : got) {
        keys.push_back(p.key);
        for (const auto& [name, value] : p.numbers) numbers[p.key + "." + name] = value;
    }
    EXPECT_EQ(keys, c.keys);
    EXPECT_EQ(numbers, c.numbers);
}

INSTANTIATE_TEST_SUITE_P(
    Promotion, Pitches,
    ::testing::Values(
        PitchCase{"NewPlayer", 0, {}, {"promoStretch", "promoStars", "promoBoard"},
                  {{"promoStretch.first", 21}, {"promoStretch.last", 40}, {"promoStretch.level", 20}, {"promoStars.level", 1}}},
        PitchCase{"AWonLevelShortOfThreeStars", 7, {3, 3, 2, 3, 1, 2, 3}, {"promoStretch", "promoStars", "promoBoard"},
                  {{"promoStretch.first", 21}, {"promoStretch.last", 40}, {"promoStretch.level", 20}, {"promoStars.level", 3}}},
        PitchCase{"AllWonWithThreeStarsSoFar", 3, {3, 3, 3}, {"promoStretch", "promoStars", "promoBoard"},
                  {{"promoStretch.first", 21}, {"promoStretch.last", 40}, {"promoStretch.level", 20}, {"promoStars.level", 4}}},
        PitchCase{"OnTheStretchsLastLevel", 39, std::vector<int>(39, 3), {"promoStretch", "promoStars", "promoBoard"},
                  {{"promoStretch.first", 41}, {"promoStretch.last", 60}, {"promoStretch.level", 40}, {"promoStars.level", 40}}},
        PitchCase{"TheLastStretchOpen", 245, std::vector<int>(245, 3), {"promoStars", "promoBoard"}, {{"promoStars.level", 246}}},
        // No clock and no stars there, so no stretch to win open nor a level to win again with three stars.
        PitchCase{"InTheRelaxedGame", 7, {3, 3, 2, 3, 1, 2, 3}, {"promoTimed", "promoBoard"}, {}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Promotion, PutsTheNumbersIntoTheWords) {
    const promotion::Pitch p{"promoStretch", {{"first", 41}, {"last", 60}, {"level", 40}}};
    const auto text = [](const std::string&) { return std::string("{first} to {last}, after {level}; {first} again"); };
    EXPECT_EQ(promotion::words(p, text), "41 to 60, after 40; 41 again");
}

}  // namespace
