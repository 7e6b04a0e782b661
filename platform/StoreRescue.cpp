#include "platform/StoreRescue.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <utility>

#include "engine/Log.h"
#include "platform/SqliteQuery.h"

namespace platform::store {

namespace {

// How to read one of the game's tables from a file that may be damaged. The names are the game's own, never
// the file's.
struct TableReading {
    const char* name;
    int columns;
    const char* afterRowid;   // the rows after ?1, by rowid; column 0 the rowid
    const char* beforeRowid;  // the rows before ?1 and after ?2, backwards
    const char* firstFrom;    // the first rowid from ?1 on
    const char* plain;        // every row, for a table without rowids
};

constexpr TableReading kPrefsReading{
    "prefs", 2, "SELECT rowid, key, value FROM prefs WHERE rowid > ?1 ORDER BY rowid",
    "SELECT rowid, key, value FROM prefs WHERE rowid < ?1 AND rowid > ?2 ORDER BY rowid DESC",
    "SELECT rowid FROM prefs WHERE rowid >= ?1 ORDER BY rowid LIMIT 1", "SELECT 0, key, value FROM prefs"};
constexpr TableReading kScoresReading{
    "scores", 3, "SELECT rowid, board, value, at FROM scores WHERE rowid > ?1 ORDER BY rowid",
    "SELECT rowid, board, value, at FROM scores WHERE rowid < ?1 AND rowid > ?2 ORDER BY rowid DESC",
    "SELECT rowid FROM scores WHERE rowid >= ?1 ORDER BY rowid LIMIT 1", "SELECT 0, board, value, at FROM scores"};
constexpr TableReading kFiguresReading{
    "figures", 2, "SELECT rowid, id, code FROM figures WHERE rowid > ?1 ORDER BY rowid",
    "SELECT rowid, id, code FROM figures WHERE rowid < ?1 AND rowid > ?2 ORDER BY rowid DESC",
    "SELECT rowid FROM figures WHERE rowid >= ?1 ORDER BY rowid LIMIT 1", "SELECT 0, id, code FROM figures"};

template <typename Row>
std::int64_t lastRowid(const std::map<std::int64_t, Row>& rows, std::int64_t fallback) {
    return rows.empty() ? fallback : rows.rbegin()->first;
}

// A table's rows by rowid. A scan stops at the first damaged page; the rows behind it are found by seeking
// ever further past the damage for the next rowid that can be reached, and reading back from there.
template <typename Keep>
void readRows(sqlite3* db, const TableReading& t, Keep keep) {
    using Row = std::vector<sqlite3_value*>;
    std::map<std::int64_t, Row> rows;
    auto take = [&](sqlite3_stmt* s) {
        const std::int64_t rowid = sqlite3_column_int64(s, 0);
        Row& row = rows[rowid];
        for (sqlite3_value* v : row) sqlite3_value_free(v);
        row.clear();
        for (int c = 1; c <= t.columns; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
    };
    sqlite3_stmt* probe = nullptr;
    sqlite3_stmt* check = nullptr;
    const bool byRowid = sqlite3_prepare_v2(db, t.firstFrom, -1, &probe, nullptr) == SQLITE_OK &&
                         sqlite3_prepare_v2(db, t.afterRowid, -1, &check, nullptr) == SQLITE_OK;
    sqlite3_finalize(check);
    if (!byRowid) {
        // No rowids (or no table to read): whatever a plain scan gives before it stops.
        std::int64_t n = 0;
        query(db, t.plain, [&](sqlite3_stmt* s) {
            Row& row = rows[n++];
            for (int c = 1; c <= t.columns; ++c) row.push_back(sqlite3_value_dup(sqlite3_column_value(s, c)));
        });
    } else {
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        std::int64_t after = std::numeric_limits<std::int64_t>::min();
        for (;;) {
            const int rc = query(db, t.afterRowid, [&](sqlite3_stmt* s) { sqlite3_bind_int64(s, 1, after); }, take);
            if (rc == SQLITE_OK || (rc & 0xff) == SQLITE_INTERRUPT) break;
            after = std::max(after, lastRowid(rows, after));
            std::int64_t next = 0;
            bool found = false, end = false;
            const std::int64_t base = std::max<std::int64_t>(after, 0);  // the game's rowids start at 1
            for (int shift = 0; shift < 63 && !found && !end; ++shift) {
                const std::int64_t step = std::int64_t{1} << shift;
                const std::int64_t from = base > kMax - step ? kMax : base + step;
                sqlite3_reset(probe);
                sqlite3_bind_int64(probe, 1, from);
                const int at = sqlite3_step(probe);
                if (at == SQLITE_ROW) found = true, next = sqlite3_column_int64(probe, 0);
                else if (at == SQLITE_DONE || (at & 0xff) == SQLITE_INTERRUPT || from == kMax) end = true;
            }
            if (!found || next <= after) break;
            query(db, t.beforeRowid, [&](sqlite3_stmt* s) {
                sqlite3_bind_int64(s, 1, next);
                sqlite3_bind_int64(s, 2, after);
            }, take);
            // On from the row found; past it when it is the one that stopped the scan (its rowid can be
            // reached but not its values), so every turn gets further.
            after = next - 1 > after ? next - 1 : next;
        }
    }
    sqlite3_finalize(probe);
    for (auto& [rowid, row] : rows) keep(row);
    for (auto& [rowid, row] : rows)
        for (sqlite3_value* v : row) sqlite3_value_free(v);
}

// Enough for any store the game writes many times over; a file built to keep the reading busy stops there.
int spend(void* left) { return --*static_cast<long*>(left) < 0; }

}  // namespace

int createTable(sqlite3* db, const char* table) {
    return sqlite3_exec(db, ("CREATE TABLE IF NOT EXISTS " + std::string(table)).c_str(), nullptr, nullptr, nullptr);
}

int createTables(sqlite3* db) {
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const char* table : {kPrefsTable, kScoresTable, kFiguresTable})
        if (rc == SQLITE_OK) rc = createTable(db, table);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

std::string foreignPart(sqlite3* db, bool* hasPrefs, int* rc) {
    struct Own {
        std::string type, name, sql;
        bool null, seen;
    };
    Own own[] = {{"table", "prefs", std::string("CREATE TABLE ") + kPrefsTable, false, false},
                 {"index", "sqlite_autoindex_prefs_1", "", true, false},
                 {"table", "scores", std::string("CREATE TABLE ") + kScoresTable, false, false},
                 {"table", "figures", std::string("CREATE TABLE ") + kFiguresTable, false, false}};
    std::string foreign;
    *rc = query(db, "SELECT lower(type), lower(name), lower(tbl_name), sql, sql IS NULL FROM sqlite_master", [&](sqlite3_stmt* s) {
        const std::string type = columnText(s, 0), name = columnText(s, 1), table = columnText(s, 2), sql = columnText(s, 3);
        const bool null = sqlite3_column_int(s, 4) != 0;
        for (Own& o : own)
            if (!o.seen && type == o.type && name == o.name && table == (o.type == "index" ? "prefs" : o.name) &&
                null == o.null && sql == o.sql) {
                o.seen = true;
                return;
            }
        if (!foreign.empty()) return;
        const bool known = type == "table" || type == "index" || type == "view" || type == "trigger";
        foreign = (known ? (type == "index" ? "an index " : "a " + type + " ") : "an entry of the type " + engine::log::quoted(type) + " ") +
                  engine::log::quoted(name) + " that the game did not make";
    });
    *hasPrefs = own[0].seen;
    return foreign;
}

Rescue Rescue::from(const std::string& file) {
    Rescue rescue;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        // A schema that does not parse still names its tables; a cell that runs off its page is damage, not
        // a row; nothing in the file's schema (a default, a view) runs a function that is not harmless.
        sqlite3_exec(db, "PRAGMA writable_schema=ON; PRAGMA cell_size_check=ON", nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
        long left = 50000;  // calls of `spend`, each after 1,000 steps of SQLite's machine
        sqlite3_progress_handler(db, 1000, spend, &left);
        readRows(db, kPrefsReading, [&](std::vector<sqlite3_value*>& row) {
            if (sqlite3_value_type(row[0]) != SQLITE_TEXT) return;  // a damaged cell: no key of the game's
            Row kept;
            for (sqlite3_value*& v : row) kept.emplace_back(std::exchange(v, nullptr));
            rescue.prefs_.push_back(std::move(kept));
        });
        readRows(db, kScoresReading, [&](std::vector<sqlite3_value*>& row) {
            if (sqlite3_value_type(row[0]) != SQLITE_TEXT) return;
            Row kept;
            for (sqlite3_value*& v : row) kept.emplace_back(std::exchange(v, nullptr));
            rescue.scores_.push_back(std::move(kept));
        });
        readRows(db, kFiguresReading, [&](std::vector<sqlite3_value*>& row) {
            if (sqlite3_value_type(row[0]) != SQLITE_INTEGER || sqlite3_value_type(row[1]) != SQLITE_TEXT) return;
            Row kept;
            for (sqlite3_value*& v : row) kept.emplace_back(std::exchange(v, nullptr));
            rescue.figures_.push_back(std::move(kept));
        });
    }
    sqlite3_close(db);
    return rescue;
}

int Rescue::writeTo(sqlite3* db) const {
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    auto insert = [&](const char* sql, const std::vector<Row>& rows) {
        sqlite3_stmt* stmt = nullptr;
        if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        for (const Row& row : rows) {
            if (rc != SQLITE_OK) break;
            for (std::size_t c = 0; c < row.size(); ++c) sqlite3_bind_value(stmt, static_cast<int>(c + 1), row[c].get());
            const int step = sqlite3_step(stmt);
            if (step != SQLITE_DONE) rc = step;
            sqlite3_reset(stmt);
        }
        sqlite3_finalize(stmt);
    };
    insert("INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", prefs_);
    if (!scores_.empty()) {
        if (rc == SQLITE_OK) rc = createTable(db, kScoresTable);
        insert("INSERT INTO scores(board, value, at) VALUES(?1, ?2, ?3)", scores_);
    }
    if (!figures_.empty()) {
        if (rc == SQLITE_OK) rc = createTable(db, kFiguresTable);
        insert("INSERT OR REPLACE INTO figures(id, code) VALUES(?1, ?2)", figures_);
    }
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

}  // namespace platform::store
