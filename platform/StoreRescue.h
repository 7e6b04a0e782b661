#pragma once
// The shape of prefs.db, and the rows a damaged or foreign file still gives up.
//
// The game's file holds its three tables (and the key index SQLite makes for the first) and nothing else: a
// trigger, an index, a view or another table would change what a write does, so a file with any of them is
// treated as damaged. Whatever can still be read from such a file goes to the fresh store that replaces it.
#include <sqlite3.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::store {

// The tables, as made ("CREATE TABLE IF NOT EXISTS " + these) and as SQLite records them
// ("CREATE TABLE " + these).
inline constexpr const char* kPrefsTable = "prefs(key TEXT PRIMARY KEY, value)";
inline constexpr const char* kScoresTable = "scores(board TEXT, value INTEGER, at TEXT)";
inline constexpr const char* kFiguresTable = "figures(id INTEGER PRIMARY KEY, code TEXT)";
int createTable(sqlite3* db, const char* table);
// All three in one transaction, as a new file gets them: one wait on the disk where each alone would take its own.
int createTables(sqlite3* db);

// "" when everything in the file's schema is the game's own; else the first thing that is not, for the
// log. `hasPrefs` tells whether the prefs table is there yet (a new file has none).
std::string foreignPart(sqlite3* db, bool* hasPrefs, int* rc);

// The rows read from a file that is to be set aside, with their values as stored.
class Rescue {
public:
    // Reads what it can of `file` through a read-only connection of its own: every preference row (a text
    // key and its value; for a key given twice, the later row), every leaderboard row and every figure with
    // its number, past damaged pages where the table's rows can still be reached.
    static Rescue from(const std::string& file);

    std::size_t values() const { return prefs_.size(); }
    std::size_t scores() const { return scores_.size(); }
    std::size_t figures() const { return figures_.size(); }
    bool empty() const { return prefs_.empty() && scores_.empty() && figures_.empty(); }
    // Writes every row into `db`, a store of the game's shape, in one transaction; an SQLite result code.
    int writeTo(sqlite3* db) const;

private:
    struct FreeValue {
        void operator()(sqlite3_value* v) const { sqlite3_value_free(v); }
    };
    using Row = std::vector<std::unique_ptr<sqlite3_value, FreeValue>>;
    std::vector<Row> prefs_, scores_, figures_;
};

}  // namespace platform::store
