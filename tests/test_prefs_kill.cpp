// Saved progress across a kill: a child process plays wins into the real store (what a win writes: the
// level's score and stars, the furthest level) and says after each write that it returned; it is killed
// with SIGKILL at a random moment (mostly while writes flow, one round in four from its very start), the
// store is reopened, and every write it saw return must be there, in
// a file SQLite's integrity check passes. Two hundred rounds, each continuing the file the last one left.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "KilledChild.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "platform/SqlitePreferences.h"

namespace {

struct Write {
    std::string key;
    int value = 0;
};

// Write k of round r: wins of level after level, each three writes.
Write writeOf(int round, int k) {
    const int level = (k / 3 + round * 37) % 260;
    switch (k % 3) {
        case 0: return {"levelScore_" + std::to_string(level), (round * 13 + k) % 121};
        case 1: return {"levelStar_" + std::to_string(level), (round + k) % 4};
        default: return {"levelPassed", level + 1};
    }
}

// The child: writes until killed, telling the parent the number of each write that returned.
[[noreturn]] void playWins(const std::string& folder, int round, int ackFd) {
    engine::log::setQuiet(true);
    platform::SqlitePreferences prefs(folder);
    for (int k = 0; k < 1'000'000; ++k) {
        const Write w = writeOf(round, k);
        prefs.setInt(w.key, w.value);
        if (::write(ackFd, &k, sizeof k) != sizeof k) break;
    }
    ::_exit(0);
}

TEST(PrefsKill, EveryAcknowledgedWriteSurvivesSigkillAtARandomMoment) {
    TestFolder folder{"kill"};
    const std::string dir = folder.path.string();
    std::mt19937 random(20261223);
    std::uniform_int_distribution<int> killAfterMicros(0, 30'000);
    std::map<std::string, int> expected;  // what the file must hold after the last round
    long acknowledged = 0;

    for (int round = 0; round < 200; ++round) {
        // Three rounds in four strike once the writes are flowing; the fourth anywhere from the start,
        // opening and recovery of the file included.
        const std::vector<int> acks =
            killedChild([&](int ackFd) { playWins(dir, round, ackFd); }, round % 4 != 0, killAfterMicros(random));
        int count = 0;
        for (int k : acks) ASSERT_EQ(k, count++);
        acknowledged += count;

        // Killed before the store made its file: nothing can have been acknowledged.
        if (!std::filesystem::exists(folder.path / "prefs.db")) {
            ASSERT_EQ(count, 0) << "round " << round;
            continue;
        }
        ASSERT_EQ(integrityCheck(folder.path / "prefs.db"), "ok") << "round " << round;
        for (int k = 0; k < count; ++k) {
            const Write w = writeOf(round, k);
            expected[w.key] = w.value;
        }
        engine::LogCapture log;
        platform::SqlitePreferences prefs(dir);
        ASSERT_TRUE(prefs.persistent()) << "round " << round;
        EXPECT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        // The write in flight at the kill may or may not have landed; everything before it must have.
        const Write inFlight = writeOf(round, count);
        for (const auto& [key, value] : expected) {
            const int stored = prefs.getInt(key, -1);
            if (key == inFlight.key && stored == inFlight.value) continue;
            ASSERT_EQ(stored, value) << "round " << round << ", key " << key << ", " << count << " writes acknowledged";
        }
        if (prefs.getInt(inFlight.key, -1) == inFlight.value) expected[inFlight.key] = inFlight.value;
    }
    RecordProperty("acknowledged_writes", std::to_string(acknowledged));
    EXPECT_GT(acknowledged, 0);
}

}  // namespace
