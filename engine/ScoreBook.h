#pragma once
// Where a leaderboard keeps the scores reported to it: every report a row (board, value, when), best first.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct ScoreEntry {
    std::int64_t value = 0;
    std::string at;  // local time, "YYYY-MM-DD HH:MM:SS"
};

class ScoreBook {
public:
    virtual ~ScoreBook() = default;
    // Durable when it returns true; false when it is not (yet): the book logs why, once while writes fail, and
    // may write it once they work again.
    virtual bool add(const std::string& board, std::int64_t value, const std::string& at) = 0;
    // The highest totals above 0 of the board, at most `count`, each once with the time it was first reported
    // (a total is reported again at every sign-in and after every record).
    virtual std::vector<ScoreEntry> best(const std::string& board, int count) const = 0;
};

// Scores for this run only: tests, and a game without a folder for its data.
class MemoryScoreBook : public ScoreBook {
public:
    bool add(const std::string& board, std::int64_t value, const std::string& at) override;
    std::vector<ScoreEntry> best(const std::string& board, int count) const override;

private:
    std::map<std::string, std::vector<ScoreEntry>> boards_;
};

}  // namespace engine
