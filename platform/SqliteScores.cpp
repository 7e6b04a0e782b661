/*
 * Keeps leaderboard rows in the preference store's file and holds back those it could not write.
 * add() puts a row at the end of kept_, and writeKept() writes that queue oldest first, stopping
 * at the first failure. The store calls writeKept() again once its own writes work, and best()
 * merges the waiting rows into what it reads from the file.
 */
#include "platform/SqliteScores.h"

#include <sqlite3.h>

#include "engine/Log.h"
#include "platform/SqlitePreferences.h"
#include "platform/StoreRescue.h"

namespace platform {

SqliteScores::SqliteScores(SqlitePreferences& prefs) : prefs_(prefs) {
    if (!follow()) engine::log::write("scores: the preference store has no file; scores last until the game closes");
    prefs_.onWritesWorkAgain = [this] { writeKept(); };
}

// The store may set a damaged file aside and start a fresh one: the scores go where its values go, so the
// statements are made again on the store's current file whenever it has changed.
bool SqliteScores::follow() const {
    sqlite3* now = prefs_.database();
    // A failed setup leaves insert_ null, and it is not repeated until the store's connection
    // changes.
    if (now == db_) return insert_ != nullptr;
    sqlite3_finalize(insert_);
    sqlite3_finalize(best_);
    insert_ = best_ = nullptr;
    db_ = now;
    if (!db_) return false;
    const int rc = store::createTable(db_, store::kScoresTable);
    if (rc != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "INSERT INTO scores(board, value, at) VALUES(?1, ?2, ?3)", -1, SQLITE_PREPARE_PERSISTENT, &insert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "SELECT value, min(at) FROM scores WHERE board = ?1 AND value > 0 GROUP BY value ORDER BY value DESC LIMIT ?2", -1,
                           SQLITE_PREPARE_PERSISTENT, &best_, nullptr) != SQLITE_OK) {
        engine::log::write(std::string("scores: cannot use the scores table (") + sqlite3_errmsg(db_) + "); scores last until the game closes");
        sqlite3_finalize(insert_);
        sqlite3_finalize(best_);
        insert_ = best_ = nullptr;
    }
    return insert_ != nullptr;
}

SqliteScores::~SqliteScores() {
    // The store outlives this object and may still write while closing, so it must not keep a
    // callback that holds `this`.
    prefs_.onWritesWorkAgain = nullptr;
    sqlite3_finalize(insert_);
    sqlite3_finalize(best_);
}

bool SqliteScores::add(const std::string& board, std::int64_t value, const std::string& at) {
    if (!follow()) return memory_.add(board, value, at);
    // Queued before writing, so a failure loses nothing and older rows go first.
    kept_.push_back({board, value, at});
    return writeKept();
}

bool SqliteScores::writeKept() {
    // The row leaves the queue only after SQLITE_DONE; a failed one stays in front for the next
    // try.
    while (!kept_.empty() && follow()) {
        const Row& row = kept_.front();
        sqlite3_bind_text(insert_, 1, row.board.c_str(), static_cast<int>(row.board.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert_, 2, row.value);
        sqlite3_bind_text(insert_, 3, row.at.c_str(), static_cast<int>(row.at.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(insert_);
        sqlite3_reset(insert_);
        sqlite3_clear_bindings(insert_);
        if (rc != SQLITE_DONE) {
            prefs_.otherWrite(false, "a leaderboard row (" + std::to_string(row.value) + ")");
            return false;
        }
        kept_.pop_front();
        prefs_.committed();
    }
    if (!kept_.empty()) return false;
    // This can make the store write its missed values and call writeKept() once more; the queue is
    // empty and the store's failure flag cleared by then, so the calls end there.
    prefs_.otherWrite(true, "");
    return true;
}

std::vector<engine::ScoreEntry> SqliteScores::best(const std::string& board, int count) const {
    if (!follow()) return memory_.best(board, count);
    std::vector<engine::ScoreEntry> out;
    // The query gives each value once, with its smallest `at`: rows of 50, 50 and 40 with a count
    // of 2 give 50 and 40.
    sqlite3_bind_text(best_, 1, board.c_str(), static_cast<int>(board.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(best_, 2, count);
    while (sqlite3_step(best_) == SQLITE_ROW) {
        const auto* at = reinterpret_cast<const char*>(sqlite3_column_text(best_, 1));
        out.push_back({sqlite3_column_int64(best_, 0), at ? at : ""});
    }
    sqlite3_reset(best_);
    sqlite3_clear_bindings(best_);
    if (kept_.empty()) return out;
    // Rows still waiting for the disk count too.
    engine::MemoryScoreBook all;
    // The file's first `count` values are enough, since waiting rows can only push them down: with
    // 50 and 40 read and 45 waiting, a 30 left in the file could not reach the first two.
    for (const engine::ScoreEntry& entry : out) all.add(board, entry.value, entry.at);
    for (const Row& row : kept_) all.add(row.board, row.value, row.at);
    return all.best(board, count);
}

}  // namespace platform
