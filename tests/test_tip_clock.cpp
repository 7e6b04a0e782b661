// The hint refill wait's clock: the stored format, damaged stored values, and the seconds left.
#include <gtest/gtest.h>

#include <limits>

#include "engine/Log.h"
#include "engine/NullPlatform.h"
#include "panels/TipClock.h"

// Checks the arithmetic and parsing behind the wait: a fake device supplies the time, and the
// other tests pass in plain numbers and strings. A start and a current time on the same scale give
// the seconds left, which a separate call turns into the text shown. That scale is the device
// clock plus 62131276800: the 62135596800 seconds from year one to 1970, less 4320000 for fifty
// days.
TEST(TipClock, CountsFromYearOneLessFiftyDays) {
    engine::FakeDevice backend;
    backend.clock = 1704067200;  // 2024-01-01 00:00:00 on the local clock
    engine::Device device(&backend);
    EXPECT_EQ(tipclock::now(device), 63835344000);
    device.moveClock(100);
    EXPECT_EQ(tipclock::now(device), 63835344100);
}

TEST(TipClock, SecondsLeftCountDownFromThreeHundredAndNeverWrap) {
    // 300 less the 100 seconds gone by; past 300 the result turns negative instead of stopping at
    // 0.
    EXPECT_EQ(tipclock::secondsLeft(63835344000, 63835344100), 200);
    EXPECT_EQ(tipclock::secondsLeft(63835344000, 63835344300), 0);
    EXPECT_LT(tipclock::secondsLeft(63835344000, 63835345000), 0);
    // No wait running (start 0) is long over; wrapping to 32 bits would have made it a wait of years.
    EXPECT_EQ(tipclock::secondsLeft(0, 63835344000), std::numeric_limits<int>::min());
    // Adding 300 to this start would overflow even 64 bits, so the result must stop at the largest
    // int.
    EXPECT_EQ(tipclock::secondsLeft(std::numeric_limits<std::int64_t>::max(), 0), std::numeric_limits<int>::max());
}

struct ClockCase {
    int seconds;
    const char* shown;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds << " s"; }

class TipClockText : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TipClockText, ReadsAsMinutesAndSeconds) { EXPECT_EQ(tipclock::clock(GetParam().seconds), GetParam().shown); }

// Minutes never carry into hours, so 3600 reads 60:00, and a negative remainder reads 0:00.
INSTANTIATE_TEST_SUITE_P(TipClock, TipClockText,
                         ::testing::Values(ClockCase{300, "5:00"}, ClockCase{299, "4:59"}, ClockCase{200, "3:20"},
                                           ClockCase{60, "1:00"}, ClockCase{59, "0:59"}, ClockCase{9, "0:09"},
                                           ClockCase{0, "0:00"}, ClockCase{-40, "0:00"}, ClockCase{3600, "60:00"}));

TEST(TipClock, ReadsAStartOrNoWait) {
    EXPECT_EQ(tipclock::start("63835344000"), 63835344000);
    EXPECT_EQ(tipclock::start("0"), std::nullopt);
}

class DamagedTipStart : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedTipStart, CountsAsNoWaitAndIsLoggedOnce) {
    engine::LogCapture log;
    EXPECT_EQ(tipclock::start(GetParam()), std::nullopt);
    // The second read of the same value must give the same answer without adding a log line.
    EXPECT_EQ(tipclock::start(GetParam()), std::nullopt);
    const auto mentions = std::count_if(log.lines().begin(), log.lines().end(),
                                        [](const std::string& l) { return l.find("tipStart") != std::string::npos; });
    EXPECT_EQ(mentions, 1) << "logged on every read";
}

// A sign, a leading space, trailing letters and a number too big for 64 bits all count as damage.
// Cases are named by index because gtest names can't hold such characters.
INSTANTIATE_TEST_SUITE_P(Values, DamagedTipStart,
                         ::testing::Values("", "-5", "+12", "12abc", " 12", "1.5e9", "99999999999999999999999", "soon"),
                         [](const auto& info) { return "case" + std::to_string(info.index); });
