#include "platform/SqlitePreferences.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/SqliteQuery.h"
#include "platform/StoreRescue.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr const char* kFileName = "prefs.db";

// Why nothing can be written, in the player's words.
StoreNotice cannotSave(sqlite3* db, int rc, bool atOpening) {
    const int primary = rc & 0xff, error = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || error == ENOSPC || error == EDQUOT)
        return {"saveDiskFull", "Progress cannot be saved: the disk is full", {}};
    if (primary == SQLITE_READONLY || error == EROFS)
        return {"saveReadOnly", "Progress cannot be saved: its file is read-only", {}};
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return {"saveLocked", "Progress cannot be saved: another program is using its file", {}};
    if (atOpening) return noSaveFolderNotice();
    return {"saveFailed", "Progress cannot be saved", {}};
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
        openingNotice_ = noSaveFolderNotice();
    } else if (std::error_code ec; fs::create_directories(folder_, ec), ec) {
        engine::log::write("prefs: cannot create " + folder_ + " (" + ec.message() + "); keeping preferences in memory only");
        openingNotice_ = noSaveFolderNotice();
    } else {
        file_ = (fs::path(folder_) / kFileName).string();
        std::string reason;
        if (const Opened opened = open(&reason); opened == Opened::Damaged) startFresh(reason);
        else if (opened == Opened::Unusable)
            engine::log::write("prefs: cannot open " + file_ + " (" + reason + "); keeping preferences in memory only");
    }
    opening_ = false;
}

SqlitePreferences::~SqlitePreferences() {
    commitHeld();
    close();
}

SqlitePreferences::Opened SqlitePreferences::open(std::string* reason) {
    std::error_code ec;
    const bool existed = fs::exists(file_, ec);
    auto fail = [&](int rc) {
        *reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        const StoreNotice notice = cannotSave(db_, rc, true);
        close();
        if (isDamage(rc) || ((rc & 0xff) == SQLITE_CANTOPEN && existed)) return Opened::Damaged;
        tell(notice);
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
        *reason = "quick_check: " + engine::log::quoted(check);
        close();
        return Opened::Damaged;
    }
    bool hasPrefs = false;
    const std::string foreign = store::foreignPart(db_, &hasPrefs, &rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (!foreign.empty()) {
        *reason = "it holds " + foreign;
        close();
        return Opened::Damaged;
    }
    // The values first: whatever keeps the journal from starting must not keep them from being read.
    if (hasPrefs && (rc = readValues()) != SQLITE_OK) return fail(rc);

    if (sqlite3_db_readonly(db_, "main") == 1) {
        close();
        engine::log::write("prefs: " + file_ + " is read-only; changes are kept in memory only");
        tell(cannotSave(nullptr, SQLITE_READONLY, true));
        return Opened::Ok;
    }
    startJournal();
    // A new file is given the scores' and figures' tables too, in the same write.
    if (!hasPrefs && (rc = store::createTables(db_)) != SQLITE_OK) return fail(rc);
    rc = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", -1,
                            SQLITE_PREPARE_PERSISTENT, &save_, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    return Opened::Ok;
}

int SqlitePreferences::readValues() {
    std::vector<std::string> ignored;
    const int rc = query(db_, "SELECT key, value, typeof(value) FROM prefs", [&](sqlite3_stmt* s) {
        const std::string key = columnText(s, 0);
        const int type = sqlite3_column_type(s, 1);
        const sqlite3_int64 number = type == SQLITE_INTEGER ? sqlite3_column_int64(s, 1) : 0;
        if (type == SQLITE_TEXT) values_[key] = columnText(s, 1);
        else if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) values_[key] = static_cast<int>(number);
        else ignored.push_back("prefs: " + file_ + ": key " + engine::log::quoted(key) + " holds " + columnText(s, 2) + " value " +
                               (type == SQLITE_BLOB ? "of " + std::to_string(sqlite3_column_bytes(s, 1)) + " bytes" : columnText(s, 1)) +
                               ", which is neither a 32-bit integer nor a text; ignored");
    });
    // A table without its rows (a page missing) reads as damage only now.
    if (rc == SQLITE_OK)
        for (const std::string& line : ignored) engine::log::write(line);
    return rc;
}

// WAL where its two side files can be made; in a folder that cannot be written (a writable prefs.db in
// it) the file is written in place with the journal in memory, which a crash in the middle of a write may
// leave damaged (and the next start recovers what it can); on a full disk the file keeps its rollback
// journal and writes wait for space.
void SqlitePreferences::startJournal() {
    // Turning a rollback journal into WAL rewrites the file's header alone (its format bytes, inside its first
    // sector), never a value: done without waiting for the disk, it spares every start four syncs, and a kill or
    // a power cut in the middle leaves the old header or the new one, each with every value. Writes sync in full.
    sqlite3_exec(db_, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
    if (const int rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr); rc != SQLITE_OK) {
        const int primary = rc & 0xff;
        if (primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY) {
            engine::log::write("prefs: no journal can be made beside " + file_ + " (" + sqlite3_errmsg(db_) +
                               "); writing it in place");
            sqlite3_exec(db_, "PRAGMA journal_mode=MEMORY", nullptr, nullptr, nullptr);
        } else {
            engine::log::write("prefs: cannot start the journal of " + file_ + " (" + sqlite3_errmsg(db_) +
                               "); changes are kept in memory until a save works again");
            saveFailing_ = true;
            tell(cannotSave(db_, rc, false));
        }
    }
    sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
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

void SqlitePreferences::tell(StoreNotice notice) {
    if (opening_) openingNotice_ = std::move(notice);
    else if (engine::Engine::exists()) engine::Engine::current().notify(notice.key, notice.english, std::move(notice.fill));
}

// The rows that can still be read go to the fresh store; where it cannot be made they stay in memory.
void SqlitePreferences::startFresh(const std::string& reason) {
    values_.clear();
    const store::Rescue rescue = store::Rescue::from(file_);
    const std::string found = std::to_string(rescue.values()) + " values and " + std::to_string(rescue.scores()) +
                              " leaderboard rows (and " + std::to_string(rescue.figures()) + " of the player's figures)";
    const fs::path folder(folder_);
    const std::string name = brokenName(folder);
    const std::string damaged = "prefs: " + std::string(kFileName) + " is damaged (" + reason + ")";
    // `notice`: why nothing is saved, where the player has not been told yet.
    auto inMemory = [&](const std::string& why, StoreNotice notice) {
        if (!notice.key.empty()) tell(std::move(notice));
        close();
        if (sqlite3_open(":memory:", &db_) == SQLITE_OK && store::createTable(db_, store::kPrefsTable) == SQLITE_OK &&
            rescue.writeTo(db_) == SQLITE_OK)
            readValues();
        sqlite3_close(db_);
        db_ = nullptr;
        engine::log::write(damaged + why + "; keeping preferences in memory only, with the " + found + " that could be read");
    };
    std::error_code ec;
    fs::rename(file_, folder / name, ec);
    if (ec) return inMemory(" and cannot be moved aside (" + ec.message() + ")", cannotSave(nullptr, SQLITE_ERROR, opening_));
    // A journal left beside the damaged file belongs to it; a fresh file must not replay it.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        std::error_code sideError;
        if (fs::exists(file_ + side, sideError)) fs::rename(file_ + side, folder / (name + side), sideError);
    }
    std::string again;
    if (open(&again) != Opened::Ok || !save_)
        return inMemory("; moved it to " + name + " but cannot start a fresh store (" + again + ")", {});  // told by open
    if (const int rc = rescue.writeTo(db_); rc != SQLITE_OK)
        return inMemory("; moved it to " + name + " but cannot write the fresh store (" + sqlite3_errmsg(db_) + ")",
                        cannotSave(db_, rc, opening_));
    values_.clear();
    readValues();
    if (!restarting_) committed();
    engine::log::write(damaged + "; moved it to " + name + " and started a fresh store with the " + found + " that could be read");
    if (rescue.empty())
        tell({"progressLost", "Saved progress was damaged and is lost; the file is kept as {file}", {{"file", name}}});
    else
        tell({"progressRecovered", "Saved progress was damaged; all of it that could be read was recovered", {}});
}
namespace {
const char* kindName(const std::variant<int, std::string>& value) {
    return std::holds_alternative<int>(value) ? "an integer" : "a text";
}
std::string shown(int value) { return std::to_string(value); }
std::string shown(const std::string& value) { return engine::log::quoted(value); }
}  // namespace

template <typename T>
T SqlitePreferences::read(const std::string& key, const T& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    if (wrongKindLogged_.insert(key).second)
        engine::log::write("prefs: key " + engine::log::quoted(key) + " holds " + kindName(it->second) + " where " +
                           kindName(std::variant<int, std::string>(fallback)) + " is expected; reading " +
                           shown(fallback));
    return fallback;
}

int SqlitePreferences::getInt(const std::string& key, int fallback) const { return read(key, fallback); }

std::string SqlitePreferences::getString(const std::string& key, const std::string& fallback) const {
    return read(key, fallback);
}

void SqlitePreferences::setInt(const std::string& key, int value) { set(key, value); }

void SqlitePreferences::setString(const std::string& key, const std::string& value) { set(key, value); }

void SqlitePreferences::set(const std::string& key, std::variant<int, std::string> value) {
    values_[key] = std::move(value);
    wrongKindLogged_.erase(key);
    if (holding_) held_.insert(key);
    else saved(key, save(key, values_[key]));
}

void SqlitePreferences::commitHeld() {
    holding_ = false;
    const std::set<std::string> keys = std::move(held_);
    held_.clear();
    if (keys.empty() || !save_) return;
    bool together = !saveFailing_ && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const std::string& key : keys) together = together && write(key, values_[key]) == SQLITE_DONE;
    together = together && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (together) {
        committed();
        return;
    }
    // One by one then, each failure or damage met as a set's own would be.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    for (const std::string& key : keys) saved(key, save(key, values_[key]));
}

int SqlitePreferences::write(const std::string& key, const std::variant<int, std::string>& value) {
    sqlite3_bind_text(save_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (const int* number = std::get_if<int>(&value)) sqlite3_bind_int(save_, 2, *number);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(save_, 2, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    const int rc = sqlite3_step(save_);
    sqlite3_reset(save_);
    sqlite3_clear_bindings(save_);
    return rc;
}

bool SqlitePreferences::save(const std::string& key, const std::variant<int, std::string>& value) {
    if (!save_) return true;  // memory only, as logged when the store opened
    const int rc = write(key, value);
    if (rc == SQLITE_DONE) {
        if (!restarting_) committed();  // a restart's rows are committed together, and announced then
        return true;
    }
    if (isDamage(rc) && !restarting_) return restartAfterDamage(sqlite3_errmsg(db_));
    writeFailed(engine::log::quoted(key), rc);
    return false;
}

bool SqlitePreferences::restartAfterDamage(const std::string& reason) {
    const auto kept = values_;
    close();
    restarting_ = true;
    startFresh(reason);
    // What the damaged file still held is in the fresh one now; the values of this run go over it.
    for (const auto& [key, value] : kept) values_[key] = value;
    bool ok = save_ != nullptr && sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const auto& [key, value] : kept) ok = ok && save(key, value);
    ok = ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok && save_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    restarting_ = false;
    if (ok) committed();
    return ok;
}

// A full disk would otherwise log every write: one line and one notice when saving stops, one line when it
// works again, and then the values and rows it missed go to the file.
void SqlitePreferences::writeFailed(const std::string& what, int rc) {
    if (saveFailing_) return;
    saveFailing_ = true;
    engine::log::write("prefs: cannot save " + what + " to " + file_ + " (" + sqlite3_errmsg(db_) +
                       "); changes are kept in memory until a save works again");
    tell(cannotSave(db_, rc, false));
}

void SqlitePreferences::saved(const std::string& key, bool ok) {
    if (!ok) {
        unsaved_.insert(key);
        return;
    }
    unsaved_.erase(key);
    writesWorkAgain();
}

void SqlitePreferences::otherWrite(bool ok, const std::string& what) {
    if (!ok) writeFailed(what, sqlite3_errcode(db_));
    else writesWorkAgain();
}

void SqlitePreferences::writesWorkAgain() {
    if (!saveFailing_) return;
    saveFailing_ = false;
    engine::log::write("prefs: saving to " + file_ + " works again");
    const std::set<std::string> missed = std::move(unsaved_);
    unsaved_.clear();
    for (auto k = missed.begin(); k != missed.end(); ++k) {
        const auto value = values_.find(*k);
        if (value != values_.end() && !save(*k, value->second)) {
            unsaved_.insert(k, missed.end());
            return;
        }
    }
    if (onWritesWorkAgain) onWritesWorkAgain();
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
