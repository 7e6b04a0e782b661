#pragma once
// The leaderboard's scores in the preference store's own file, in a table of their own:
//   CREATE TABLE scores(board TEXT, value INTEGER, at TEXT)
// never mixed with the preference keys. Each report is one committed row. A row that cannot be written (a
// full disk) is kept, counted among the best, and written once a write to the file works again; the store
// logs and tells the failure as its own. When the store keeps its values in memory only, so do the scores.
#include <deque>
#include <memory>

#include "engine/ScoreBook.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences;

class SqliteScores : public engine::ScoreBook {
public:
    // Lives no longer than `prefs`.
    explicit SqliteScores(SqlitePreferences& prefs);
    ~SqliteScores() override;
    SqliteScores(const SqliteScores&) = delete;
    SqliteScores& operator=(const SqliteScores&) = delete;

    bool add(const std::string& board, std::int64_t value, const std::string& at) override;
    std::vector<engine::ScoreEntry> best(const std::string& board, int count) const override;
    // False when the scores are kept in memory only.
    bool persistent() const { return follow(); }

private:
    struct Row {
        std::string board;
        std::int64_t value;
        std::string at;
    };
    bool follow() const;
    // Writes the rows kept since writes failed, oldest first; true when none is left.
    bool writeKept();

    SqlitePreferences& prefs_;
    mutable sqlite3* db_ = nullptr;
    mutable sqlite3_stmt* insert_ = nullptr;
    mutable sqlite3_stmt* best_ = nullptr;
    engine::MemoryScoreBook memory_;
    std::deque<Row> kept_;
};

}  // namespace platform
