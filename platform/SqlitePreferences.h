#pragma once
// The player's saved progress in "prefs.db", one SQLite file in the data folder.
//
// Durability: every set is its own autocommit statement in a WAL journal with synchronous FULL, so a value
// is on disk when the call returns (a kill or a power cut keeps it) at the cost of one sync of the journal,
// cheap enough for the main thread. Closing folds the journal back, leaving one file at rest.
//
// Nothing that can be read is dropped. The values are read before anything is written. A damaged file, or
// one with anything in it the game did not make (StoreRescue.h), is set aside under a new name, and every
// row that can still be read from it (values and leaderboard rows) goes into the fresh store that replaces
// it. Where the journal cannot be started (a full disk, a folder that cannot be written) the store writes
// without it or waits for space; where nothing can be written the values live in memory for this run. A
// write that fails is logged once, and the player told once, until a write works again; the values and rows
// it missed are written then.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/Platform.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// A line for the player about their saved progress: a key among the game's texts, its English, and the
// words of its "{name}" places (Engine::notify).
struct StoreNotice {
    std::string key, english;
    std::map<std::string, std::string> fill;
};
// No folder for the file can be made or written: the progress of this run is not kept.
inline StoreNotice noSaveFolderNotice() {
    return {"noSaveFolder", "Progress is not saved on this computer: no folder for it can be written", {}};
}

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

    // From holdWrites() until commitHeld(), a set changes the value at once but reaches the file only at
    // commitHeld(), with every other set of that time in one transaction: the start-up's writes (the launch
    // count) wait so for the first screen, which the first write's syncs would hold up. A kill in that time
    // loses them; closing commits them.
    void holdWrites() { holding_ = true; }
    void commitHeld();

    // False when the values are kept in memory only.
    bool persistent() const { return save_ != nullptr; }
    // The open file while values are saved to it, for the game's other tables (the scores); none otherwise.
    // Whoever uses it is done with it before the store goes.
    sqlite3* database() const { return save_ ? db_ : nullptr; }
    // Called after each write committed to the file, this store's or another table's (the browser build
    // copies the file to lasting storage then).
    std::function<void()> onCommitted;
    void committed() const {
        if (onCommitted) onCommitted();
    }
    // What the player is to be told about the store when the game first shows a screen (a damaged file
    // recovered or lost, the reason nothing can be saved); an empty key when all is well.
    const StoreNotice& openingNotice() const { return openingNotice_; }

    // The fate of a write to the game's other table (the scores) on this file: a failure is logged and told
    // as the store's own are, once while writes fail; a write that works after failures has the store write
    // what it missed and then call `onWritesWorkAgain`, for the rows the other table missed.
    void otherWrite(bool ok, const std::string& what);
    std::function<void()> onWritesWorkAgain;

private:
    enum class Opened { Ok, Damaged, Unusable };
    Opened open(std::string* reason);
    int readValues();
    void startJournal();
    void close();
    void startFresh(const std::string& reason);
    bool save(const std::string& key, const std::variant<int, std::string>& value);
    // One row written, the statement's result code.
    int write(const std::string& key, const std::variant<int, std::string>& value);
    void set(const std::string& key, std::variant<int, std::string> value);
    // Damage that only a write finds: the file is set aside as at opening, and every value goes to a fresh one.
    bool restartAfterDamage(const std::string& reason);
    void saved(const std::string& key, bool ok);
    void writeFailed(const std::string& what, int rc);
    void writesWorkAgain();
    // Shown at once while the game runs; kept for the first screen while the store opens.
    void tell(StoreNotice notice);
    // The value of key when it holds T; else the fallback, and a log line the first time the key is read so.
    template <typename T>
    T read(const std::string& key, const T& fallback) const;

    std::string folder_;
    std::string file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* save_ = nullptr;
    std::map<std::string, std::variant<int, std::string>> values_;
    mutable std::set<std::string> wrongKindLogged_;
    std::set<std::string> unsaved_;  // keys whose last write failed; written again once writes work
    bool saveFailing_ = false;
    bool restarting_ = false;
    bool opening_ = true;
    bool holding_ = false;
    std::set<std::string> held_;  // keys set while holding
    StoreNotice openingNotice_;
};

// Where the player's data lives: SDL's per-user folder for the game, else $HOME/.local/share/linklight;
// "" when neither is known.
std::string defaultDataFolder();

// Every file the store in this folder keeps: prefs.db and the journals SQLite writes beside it.
std::vector<std::string> storeFilesIn(const std::string& folder);

}  // namespace platform
