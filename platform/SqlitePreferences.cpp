#include "platform/SqlitePreferences.h"

#include <SDL.h>
#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kFileName = "prefs.db";

// Runs one fixed statement (never built from keys or values) and hands each row to `row`; the SQLite
// result code of the first failure, or SQLITE_OK.
template <typename RowFn>
int query(sqlite3* db, const char* sql, RowFn row) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    while (rc == SQLITE_OK) {
        const int step = sqlite3_step(stmt);
        if (step == SQLITE_DONE) break;
        if (step != SQLITE_ROW) rc = step;
        else row(stmt);
    }
    sqlite3_finalize(stmt);
    return rc;
}

std::string columnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// The file's columns must be exactly ours: a value column with a declared type would turn texts that look
// like numbers into integers.
bool tableHasOurShape(sqlite3* db, int* rc) {
    int columns = 0;
    bool ok = true;
    *rc = query(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs')", [&](sqlite3_stmt* s) {
        ++columns;
        const std::string name = columnText(s, 0), type = columnText(s, 1);
        const int pk = sqlite3_column_int(s, 2);
        if (name == "key") ok = ok && type == "TEXT" && pk == 1;
        else if (name == "value") ok = ok && (type.empty() || type == "BLOB") && pk == 0;
        else ok = false;
    });
    if (columns != 0 && !(ok && columns == 2)) return false;
    // A trigger would change what a write does (undo it, or write elsewhere): not a file of ours.
    int triggers = 0;
    const int triggerRc = query(db, "SELECT 1 FROM sqlite_master WHERE type = 'trigger'", [&](sqlite3_stmt*) { ++triggers; });
    if (*rc == SQLITE_OK) *rc = triggerRc;
    return triggers == 0;
}

std::string brokenName(const fs::path& folder) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = std::string(kFileName) + ".broken-" + stamp;
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(folder / name, ec) && n < 10000; ++n) name = base + "-" + std::to_string(n);
    return name;
}

}  // namespace

SqlitePreferences::SqlitePreferences(const std::string& folder) : folder_(folder) {
    if (folder_.empty()) {
        engine::log::write("prefs: no data folder; keeping preferences in memory only");
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        engine::log::write("prefs: cannot create " + folder_ + " (" + ec.message() + "); keeping preferences in memory only");
        return;
    }
    file_ = (fs::path(folder_) / kFileName).string();
    std::string reason;
    switch (open(&reason)) {
        case Opened::Ok: break;
        case Opened::Damaged: startFresh(reason); break;
        case Opened::Unusable:
            engine::log::write("prefs: cannot open " + file_ + " (" + reason + "); keeping preferences in memory only");
            break;
    }
}

SqlitePreferences::~SqlitePreferences() { close(); }

SqlitePreferences::Opened SqlitePreferences::open(std::string* reason) {
    std::error_code ec;
    const bool existed = fs::exists(file_, ec);
    auto fail = [&](int rc) {
        *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        close();
        if (isDamage(rc) || ((rc & 0xff) == SQLITE_CANTOPEN && existed)) return Opened::Damaged;
        return Opened::Unusable;
    };
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(db_, 2000);

    std::string check;
    rc = query(db_, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = columnText(s, 0);
    });
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        *reason = "quick_check: " + check;
        close();
        return Opened::Damaged;
    }
    if (!tableHasOurShape(db_, &rc)) {
        *reason = "its prefs table has other columns or triggers";
        close();
        return Opened::Damaged;
    }
    if (rc != SQLITE_OK) return fail(rc);

    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                                "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, value)"}) {
            rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) return fail(rc);
        }
    }

    std::vector<std::string> ignored;
    rc = query(db_, "SELECT key, value, typeof(value) FROM prefs", [&](sqlite3_stmt* s) {
        const std::string key = columnText(s, 0);
        const int type = sqlite3_column_type(s, 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : 0;
        if (type == SQLITE_TEXT) values_[key] = columnText(s, 1);
        else if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) values_[key] = static_cast<int>(number);
        else ignored.push_back("prefs: " + file_ + ": key \"" + key + "\" holds " + columnText(s, 2) +
                               " value " + columnText(s, 1) + ", which is neither a 32-bit integer nor a text; ignored");
    });
    // A table without its rows (a page missing) reads as damage only now.
    if (rc != SQLITE_OK && !(readOnly && (rc & 0xff) == SQLITE_ERROR)) {
        values_.clear();
        return fail(rc);
    }
    for (const std::string& line : ignored) engine::log::write(line);

    if (readOnly) {
        close();
        engine::log::write("prefs: " + file_ + " is read-only; changes are kept in memory only");
        return Opened::Ok;
    }
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &save_, nullptr);
    if (rc != SQLITE_OK) {
        values_.clear();
        return fail(rc);
    }
    return Opened::Ok;
}

void SqlitePreferences::close() {
    // Back to a rollback journal: the journal folds into the file, and the file at rest opens anywhere,
    // read-only copies included.
    if (save_) sqlite3_exec(db_, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
    sqlite3_finalize(save_);
    save_ = nullptr;
    // close_v2: a connection the scores still hold statements of closes once they are finalized.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqlitePreferences::startFresh(const std::string& reason) {
    values_.clear();
    const fs::path folder(folder_);
    const std::string name = brokenName(folder);
    std::error_code ec;
    fs::rename(file_, folder / name, ec);
    if (ec) {
        engine::log::write("prefs: " + std::string(kFileName) + " is damaged (" + reason + ") and cannot be moved aside (" +
                           ec.message() + "); keeping preferences in memory only");
        return;
    }
    // A journal left beside the damaged file belongs to it; a fresh file must not replay it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::error_code sideError;
        if (fs::exists(file_ + side, sideError)) fs::rename(file_ + side, folder / (name + side), sideError);
    }
    std::string again;
    if (open(&again) != Opened::Ok) {
        values_.clear();
        engine::log::write("prefs: " + std::string(kFileName) + " is damaged (" + reason + "); moved it to " + name +
                           " but cannot start a fresh store (" + again + "); keeping preferences in memory only");
        return;
    }
    engine::log::write("prefs: " + std::string(kFileName) + " is damaged (" + reason + "); moved it to " + name +
                       " and started a fresh store");
}

namespace {
const char* kindName(const std::variant<int, std::string>& value) {
    return std::holds_alternative<int>(value) ? "an integer" : "a text";
}
std::string shown(int value) { return std::to_string(value); }
std::string shown(const std::string& value) { return "\"" + value + "\""; }
}  // namespace

template <typename T>
T SqlitePreferences::read(const std::string& key, const T& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    if (wrongKindLogged_.insert(key).second)
        engine::log::write("prefs: key \"" + key + "\" holds " + kindName(it->second) + " where " +
                           kindName(std::variant<int, std::string>(fallback)) + " is expected; reading " +
                           shown(fallback));
    return fallback;
}

int SqlitePreferences::getInt(const std::string& key, int fallback) const { return read(key, fallback); }

std::string SqlitePreferences::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback);
}

void SqlitePreferences::setInt(const std::string& key, int value) {
    values_[key] = value;
    wrongKindLogged_.erase(key);
    saved(key, save(key, value));
}

void SqlitePreferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    wrongKindLogged_.erase(key);
    saved(key, save(key, value));
}

bool SqlitePreferences::save(const std::string& key, const std::variant<int, std::string>& value) {
    if (!save_) return true;  // memory only, as logged when the store opened
    sqlite3_bind_text(save_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(save_, 2, *number);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(save_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(save_);
    sqlite3_reset(save_);
    sqlite3_clear_bindings(save_);
    if (rc == SQLITE_DONE) {
        if (!restarting_) committed();  // a restart's rows are committed together, and announced then
        return true;
    }
    if (isDamage(rc) && !restarting_) return restartAfterDamage(sqlite3_errmsg(db_));
    if (!saveFailing_)
        engine::log::write("prefs: cannot save \"" + key + "\" to " + file_ + " (" + sqlite3_errmsg(db_) +
                           "); changes are kept in memory until a save works again");
    return false;
}

bool SqlitePreferences::restartAfterDamage(const std::string& reason) {
    const auto kept = values_;
    close();
    startFresh(reason);
    values_ = kept;
    if (!save_) return false;
    restarting_ = true;
    bool ok = sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : values_) ok = ok && save(key, value);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    restarting_ = false;
    if (ok) committed();
    return ok;
}

// A full disk would otherwise log every write: one line and one notice when saving stops, one line when it
// works again, and then the values it missed go to the file.
void SqlitePreferences::saved(const std::string& key, bool ok) {
    if (!ok) {
        unsaved_.insert(key);
        if (!saveFailing_ && engine::Engine::exists()) engine::Engine::current().notify("saveFailed", "Progress cannot be saved");
        saveFailing_ = true;
        return;
    }
    unsaved_.erase(key);
    if (!saveFailing_) return;
    saveFailing_ = false;
    engine::log::write("prefs: saving to " + file_ + " works again");
    const std::set<std::string> missed = std::move(unsaved_);
    unsaved_.clear();
    for (auto k = missed.begin(); k != missed.end(); ++k) {
        const auto value = values_.find(*k);
        if (value != values_.end() && !save(*k, value->second)) {
            unsaved_.insert(k, missed.end());
            saved(*k, false);
            return;
        }
    }
}

std::string defaultDataFolder() {
    if (char* path = SDL_GetPrefPath("linklight", "Linklight")) {
        std::string folder = path;
        SDL_free(path);
        return folder;
    }
    if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/linklight").string();
    return {};
}

std::vector<std::string> storeFilesIn(const std::string& folder) {
    const std::string file = (fs::path(folder) / kFileName).string();
    return {file, file + "-journal", file + "-wal", file + "-shm"};
}

}  // namespace platform
