/*
 * Stores each figure as one row of a table in the preference store's file. Each operation first
 * calls follow(), which ties the two prepared statements to the connection the store has open now;
 * when that fails, the operation works on memory_ instead. The result of each write to the table
 * passes through wrote() to the store, which logs failures and tells the player.
 */
#include "platform/SqliteFigures.h"

#include <sqlite3.h>

#include "engine/Log.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteQuery.h"
#include "platform/StoreRescue.h"

namespace platform {

SqliteFigures::SqliteFigures(SqlitePreferences& prefs) : prefs_(prefs) {
    if (!follow()) engine::log::write("figures: the preference store has no file; figures last until the game closes");
}

// As the scores do: the statements follow the store onto a fresh file when it has set a damaged one aside.
bool SqliteFigures::follow() const {
    sqlite3* now = prefs_.database();
    // On an unchanged connection a table that failed before is neither tried nor logged again.
    if (now == db_) return put_ != nullptr;
    // The store closes with sqlite3_close_v2, so the old connection lasts until these statements
    // are finalized.
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
    put_ = remove_ = nullptr;
    db_ = now;
    if (!db_) return false;
    if (store::createTable(db_, store::kFiguresTable) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO figures(id, code) VALUES(?1, ?2)", -1, SQLITE_PREPARE_PERSISTENT, &put_,
                           nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM figures WHERE id = ?1", -1, SQLITE_PREPARE_PERSISTENT, &remove_, nullptr) != SQLITE_OK) {
        engine::log::write(std::string("figures: cannot use the figures table (") + sqlite3_errmsg(db_) +
                           "); figures last until the game closes");
        // Both go if either fails, so a non-null put_ vouches for remove_ too.
        sqlite3_finalize(put_);
        sqlite3_finalize(remove_);
        put_ = remove_ = nullptr;
    }
    return put_ != nullptr;
}

SqliteFigures::~SqliteFigures() {
    sqlite3_finalize(put_);
    sqlite3_finalize(remove_);
}

bool SqliteFigures::wrote(int rc, const std::string& what) {
    // otherWrite reads a failure's cause from the connection's last error, so no other statement
    // may run before this.
    const bool ok = rc == SQLITE_DONE;
    prefs_.otherWrite(ok, what);
    if (ok) prefs_.committed();
    return ok;
}

std::int64_t SqliteFigures::put(std::int64_t id, const std::string& text) {
    if (!follow()) return memory_.put(id, text);
    // A null id lets SQLite choose one: 0 adds a row, while 7 replaces row 7 or creates it.
    if (id > 0) sqlite3_bind_int64(put_, 1, id);
    else sqlite3_bind_null(put_, 1);
    sqlite3_bind_text(put_, 2, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(put_);
    sqlite3_reset(put_);
    sqlite3_clear_bindings(put_);
    if (!wrote(rc, "a figure")) return 0;
    return id > 0 ? id : sqlite3_last_insert_rowid(db_);
}

bool SqliteFigures::remove(std::int64_t id) {
    if (!follow()) return memory_.remove(id);
    sqlite3_bind_int64(remove_, 1, id);
    const int rc = sqlite3_step(remove_);
    sqlite3_reset(remove_);
    sqlite3_clear_bindings(remove_);
    // An id without a row also ends in SQLITE_DONE and counts as removed.
    return wrote(rc, "the removal of a figure");
}

std::vector<engine::KeptFigure> SqliteFigures::all() const {
    if (!follow()) return memory_.all();
    std::vector<engine::KeptFigure> out;
    const int rc = query(db_, "SELECT id, code, typeof(code) = 'text' FROM figures ORDER BY id", [&](sqlite3_stmt* s) {
        const std::int64_t id = sqlite3_column_int64(s, 0);
        // A blob or null code gives 0 here; its row stays in the table.
        if (sqlite3_column_int(s, 2) == 0) {
            engine::log::write("figures: row " + std::to_string(id) + " holds no text; it is left out");
            return;
        }
        out.push_back({id, columnText(s, 1)});
    });
    if (rc != SQLITE_OK) engine::log::write(std::string("figures: cannot read every figure (") + sqlite3_errstr(rc) + ")");
    return out;
}

}  // namespace platform
