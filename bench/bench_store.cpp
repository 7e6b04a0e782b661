// The saved progress on the main thread: one preference write, the writes of a win, the progress load (520
// keys) from the open store and the store opened on prefs.db, loaded and closed; each beside a 4 KiB synced
// write to the same disk (the write also beside bare SQLite's, its floor).
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Reference.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "platform/SqlitePreferences.h"

namespace fs = std::filesystem;

namespace {

// A fresh folder beside the build (a real disk: the temporary folder may live in memory).
struct Folder {
    fs::path path = fs::current_path() / ("linklight-bench-" + std::to_string(::getpid()));
    Folder() {
        fs::remove_all(path);
        fs::create_directories(path);
        engine::log::setQuiet(true);
    }
    ~Folder() { fs::remove_all(path); }
};

void BM_PreferenceWrite(benchmark::State& state) {
    Folder folder;
    platform::SqlitePreferences prefs(folder.path.string());
    bench::SyncReference sync(folder.path.string());
    int value = 0;
    bench::againstReference(state, [&] { prefs.setInt("tipRemain", ++value % 4); }, sync);
}
BENCHMARK(BM_PreferenceWrite)->UseManualTime()->Iterations(2000);

// The floor for a committed write: bare SQLite on a file of its own, in the store's journal mode (WAL, full
// sync), one prepared upsert of the same row.
class BareSqliteWrite {
public:
    explicit BareSqliteWrite(const fs::path& folder) {
        sqlite3_open((folder / "bare.db").c_str(), &db_);
        sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                          "CREATE TABLE prefs(key TEXT PRIMARY KEY, value)", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO prefs(key, value) VALUES('tipRemain', ?1)", -1, &write_, nullptr);
    }
    ~BareSqliteWrite() {
        sqlite3_finalize(write_);
        sqlite3_close(db_);
    }
    BareSqliteWrite(const BareSqliteWrite&) = delete;
    BareSqliteWrite& operator=(const BareSqliteWrite&) = delete;
    void operator()() {
        sqlite3_bind_int(write_, 1, ++value_ % 4);
        sqlite3_step(write_);
        sqlite3_reset(write_);
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* write_ = nullptr;
    int value_ = 0;
};

void BM_PreferenceWriteVsBareSqlite(benchmark::State& state) {
    Folder folder;
    platform::SqlitePreferences prefs(folder.path.string());
    BareSqliteWrite bare(folder.path);
    int value = 0;
    bench::againstReference(state, [&] { prefs.setInt("tipRemain", ++value % 4); }, bare);
}
BENCHMARK(BM_PreferenceWriteVsBareSqlite)->UseManualTime()->Iterations(2000);

void BM_WinWrites(benchmark::State& state) {
    Folder folder;
    platform::SqlitePreferences prefs(folder.path.string());
    bench::SyncReference sync(folder.path.string());
    int level = 0;
    bench::againstReference(state, [&] {
        const std::string n = std::to_string(level++ % 260);
        prefs.setInt("levelPassed", level % 260);
        prefs.setInt("levelScore_" + n, 90);
        prefs.setInt("levelStar_" + n, 3);
    }, sync);
}
BENCHMARK(BM_WinWrites)->UseManualTime()->Iterations(700);

// A store of 520 level keys, as after every level was won.
void fillProgress(const fs::path& folder) {
    platform::SqlitePreferences prefs(folder.string());
    for (int i = 0; i < 260; ++i) {
        prefs.setInt("levelScore_" + std::to_string(i), i % 121);
        prefs.setInt("levelStar_" + std::to_string(i), i % 4);
    }
}

// What the progress load reads each time the main menu or the level select opens: from the open store, which
// read every row of prefs.db when it opened (BM_StoreOpenLoadClose520Keys times that).
int readProgress(const engine::PreferenceStore& prefs) {
    int sum = 0;
    for (int i = 0; i < 260; ++i) {
        sum += prefs.getInt("levelScore_" + std::to_string(i), 0);
        sum += prefs.getInt("levelStar_" + std::to_string(i), 0);
    }
    return sum;
}

void BM_ProgressLoad520Keys(benchmark::State& state) {
    Folder folder;
    fillProgress(folder.path);
    platform::SqlitePreferences prefs(folder.path.string());
    bench::againstReference(state, [&] { benchmark::DoNotOptimize(readProgress(prefs)); }, bench::cpuReference);
}
BENCHMARK(BM_ProgressLoad520Keys)->UseManualTime();

// Once a run: opening prefs.db (check, journal, reading every row), the first load, and closing it again.
void BM_StoreOpenLoadClose520Keys(benchmark::State& state) {
    Folder folder;
    fillProgress(folder.path);
    bench::SyncReference sync(folder.path.string());
    bench::againstReference(state, [&] {
        platform::SqlitePreferences prefs(folder.path.string());
        benchmark::DoNotOptimize(readProgress(prefs));
    }, sync);
}
BENCHMARK(BM_StoreOpenLoadClose520Keys)->UseManualTime()->Iterations(100);

}  // namespace
