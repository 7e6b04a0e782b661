#pragma once
// The player's saved progress in "prefs.db", one SQLite file in the data folder.
//
// Durability: the file uses journal_mode DELETE with synchronous FULL and every set is its own autocommit
// statement, so a value is on disk when the call returns and the store is a single file at rest (nothing
// beside it to lose when the folder is copied or a damaged file is set aside). A damaged file is moved aside
// and a fresh store started; when no file can be used at all the values live in memory for this run.
#include <map>
#include <string>
#include <variant>

#include "engine/Platform.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqlitePreferences : public engine::PreferenceStore {
public:
    // Opens (or creates) folder/prefs.db, creating the folder when it is missing.
    explicit SqlitePreferences(const std::string& folder);
    ~SqlitePreferences() override;
    SqlitePreferences(const SqlitePreferences&) = delete;
    SqlitePreferences& operator=(const SqlitePreferences&) = delete;

    int getInt(const std::string& key, int fallback) const override;
    std::string getString(const std::string& key, const std::string& fallback) const override;
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) override;
    void setString(const std::string& key, const std::string& value) override;

    // False when the values are kept in memory only.
    bool persistent() const { return save_ != nullptr; }

private:
    enum class Opened { Ok, Damaged, Unusable };
    Opened open(std::string* reason);
    void close();
    void startFresh(const std::string& reason);
    void save(const std::string& key, const std::variant<int, std::string>& value);

    std::string folder_;
    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
    std::map<std::string, std::variant<int, std::string>> values_;
};

// Where the player's data lives: SDL's per-user folder for the game, else $HOME/.local/share/linklight;
// "" when neither is known.
std::string defaultDataFolder();

}  // namespace platform
