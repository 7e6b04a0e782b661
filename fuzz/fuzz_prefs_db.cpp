// A damaged prefs.db opened by the store: it must be read safely or set aside, the store must then take a
// write and give it back, and no value it read may be lost on the way (a write that undoes others, a file
// set aside without its values).
#include <sqlite3.h>
#include <unistd.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/SqlitePreferences.h"

namespace fs = std::filesystem;

namespace {

// The keys the file names, read apart from the store (the store may read fewer).
std::vector<std::string> keysIn(const fs::path& db) {
    std::vector<std::string> keys;
    sqlite3* conn = nullptr;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, "SELECT key FROM prefs LIMIT 200", -1, &stmt, nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                if (const auto* key = sqlite3_column_text(stmt, 0)) keys.emplace_back(reinterpret_cast<const char*>(key));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return keys;
}

using Seen = std::pair<int, std::string>;
Seen seen(const platform::SqlitePreferences& prefs, const std::string& key) {
    return {prefs.getInt(key, INT_MIN), prefs.getString(key, "\x01none")};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::log::setQuiet(true);
    static const fs::path dir = fs::temp_directory_path() / ("linklight-fuzz-prefs-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "prefs.db", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    const std::vector<std::string> keys = keysIn(dir / "prefs.db");
    std::map<std::string, Seen> read;
    {
        platform::SqlitePreferences prefs(dir.string());
        for (const std::string& key : keys)
            if (key != "levelScore_3" && prefs.hasKey(key)) read[key] = seen(prefs, key);
        (void)prefs.getInt("levelPassed", 0);
        (void)prefs.getString("tipStart", "0");
        prefs.setInt("levelScore_3", 77);
        if (prefs.getInt("levelScore_3", 0) != 77) std::abort();
        for (const auto& [key, value] : read)
            if (seen(prefs, key) != value) std::abort();  // a write took another value with it
    }
    // What the store wrote must open again and hold the write and every value it had read.
    platform::SqlitePreferences again(dir.string());
    if (!again.persistent()) return 0;
    if (again.getInt("levelScore_3", 0) != 77) std::abort();
    for (const auto& [key, value] : read)
        if (seen(again, key) != value) std::abort();
    return 0;
}
