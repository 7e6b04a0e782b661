// What the store never drops: a file with anything in it the game did not make, or with damage, is set
// aside with every row that can still be read carried into the fresh store; a full disk, a folder or file
// that cannot be written and a store held by another program still give the player the progress the file
// holds, with a notice naming the cause; leaderboard rows wait for space as the values do.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Headless.h"
#include "TestFolder.h"
#include "engine/Log.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteScores.h"

namespace fs = std::filesystem;
using platform::SqlitePreferences;
using platform::SqliteScores;

namespace {

// ASSERT_EQ needs a function that returns void, and a failed one ends this function alone: the
// calling test or helper goes on with whatever the file then holds.
void execSql(const fs::path& db, const std::string& sql) {
    sqlite3* conn = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &conn), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(conn, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(conn) << " in " << sql;
    sqlite3_close(conn);
}

// The rfind from position 0 asks whether the name starts with the prefix. The -wal, -shm and
// -journal files SQLite keeps beside a database are left out, so the size of the result counts
// stores set aside, not their side files.
std::vector<fs::path> brokenFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0 &&
            entry.path().filename().string().find("-wal") == std::string::npos &&
            entry.path().filename().string().find("-shm") == std::string::npos &&
            entry.path().filename().string().find("-journal") == std::string::npos)
            found.push_back(entry.path());
    return found;
}

// Gives the first column of the first row, read through a read-only connection of its own, so a
// test sees what has reached the file and not what a store object still holds in memory. A file
// that cannot be opened, a statement that does not compile, damage met on the way and an empty
// result all come back as nullopt.
std::optional<std::string> storedText(const fs::path& db, const std::string& sql) {
    sqlite3* conn = nullptr;
    std::optional<std::string> found;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(conn, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            found = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // After a failed prepare stmt is still null, and finalize does nothing with it. The close
        // below runs after a failed open too, since SQLite hands out a connection even then.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return found;
}

// The 521 values of a player who has won every level, and 20 leaderboard rows.
std::map<std::string, int> fullProgress() {
    std::map<std::string, int> values{{"levelPassed", 260}};
    for (int i = 0; i < 260; ++i) {
        // Scores run from 10 to 120 and stars from 1 to 3: level 259 gets 10 + 37 = 47 and 1 + 1 =
        // 2 stars. No value is ever negative, so the tests can use -1 as the default that means
        // "missing".
        values["levelScore_" + std::to_string(i)] = 10 + i % 111;
        values["levelStar_" + std::to_string(i)] = 1 + i % 3;
    }
    return values;
}
constexpr std::size_t kRows = 20;
// Row 0 is dated the 10th and row 19 the 29th, so with 20 rows the day keeps two digits and the
// date stays a real one.
std::string rowTime(std::size_t r) { return "2026-12-" + std::to_string(10 + r) + " 10:00:00"; }

// Written by the game's own store, as a player's wins write it: the scores table made at start-up, the
// rows among the values.
void playedStore(const fs::path& dir) {
    engine::LogCapture quiet;
    SqlitePreferences prefs(dir.string());
    SqliteScores scores(prefs);
    std::size_t row = 0;
    for (const auto& [key, value] : fullProgress()) {
        prefs.setInt(key, value);
        // The map hands out its keys in order, levelPassed before the scores and the scores before
        // the stars. So levelPassed is already 260 here, the remainder is 0, and one row goes in
        // after each of the first 20 star values. The comma makes ++row run after the row number
        // has been used for both value and time.
        if (row < kRows && prefs.getInt("levelPassed", 0) % 26 == 0 && key.rfind("levelStar_", 0) == 0)
            scores.add("total", static_cast<std::int64_t>(1000 + 100 * row), rowTime(row)), ++row;
    }
    while (row < kRows) scores.add("total", static_cast<std::int64_t>(1000 + 100 * row), rowTime(row)), ++row;
}

// Written by hand with another table shape, as another program (or an older tool) might.
void storeOfShape(const fs::path& db, const std::string& prefsTable) {
    // prefsTable is the text after CREATE TABLE and must name the table prefs, with at least the
    // columns key and value. The inserts name those two, so a further column is simply left NULL.
    // One transaction around all the rows spares a disk sync for each.
    std::string sql = "CREATE TABLE " + prefsTable + "; CREATE TABLE scores(board TEXT, value INTEGER, at TEXT); BEGIN;";
    for (const auto& [key, value] : fullProgress())
        sql += "INSERT INTO prefs(key, value) VALUES('" + key + "', " + std::to_string(value) + ");";
    for (std::size_t r = 0; r < kRows; ++r)
        sql += "INSERT INTO scores VALUES('total', " + std::to_string(1000 + 100 * r) + ", '" + rowTime(r) + "');";
    execSql(db, sql + "COMMIT;");
}

// SQLite counts pages from 1, so the 0 given for an unknown name stands for no page at all.
int rootPage(const fs::path& db, const std::string& name) {
    return std::stoi(storedText(db, "SELECT rootpage FROM sqlite_master WHERE name = '" + name + "'").value_or("0"));
}

// Works on the whole file as bytes, so no connection should be open on it. Pages are taken as 4096
// bytes, counted from 1: page 4 is bytes 12288 to 16383. The size check keeps the loop inside the
// file.
void overwritePage(const fs::path& db, int page, char byte) {
    std::string bytes = readBytes(db);
    ASSERT_GE(bytes.size(), static_cast<std::size_t>(page) * 4096);
    for (std::size_t i = static_cast<std::size_t>(page - 1) * 4096; i < static_cast<std::size_t>(page) * 4096; ++i) bytes[i] = byte;
    writeBytes(db, bytes);
}

// One way to spoil a store: make builds prefs.db in the folder it is given. The name becomes the
// last part of the test's name, so it must be unique and hold just letters, digits and
// underscores.
struct Damage {
    const char* name;
    void (*make)(const fs::path& dir);
    bool everything;  // every row can still be read
};
// GoogleTest finds this by the argument's type and prints the name in its messages, where it would
// otherwise show the raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void truncated(const fs::path& dir) {
    playedStore(dir);
    const std::string bytes = readBytes(dir / "prefs.db");
    // Less than one page is cut, so the last page is left incomplete and the file is no longer a
    // whole number of pages long.
    writeBytes(dir / "prefs.db", bytes.substr(0, bytes.size() - 1000));
}
// The page is picked by number, whatever it holds, so this case promises nothing about which rows
// come through.
void page4Zeroed(const fs::path& dir) {
    playedStore(dir);
    overwritePage(dir / "prefs.db", 4, 0);
}
void aPrefsPageZeroed(const fs::path& dir) {
    playedStore(dir);
    // A leaf in the middle of the values: the rows behind it must still come.
    const int root = rootPage(dir / "prefs.db", "prefs");
    // dbstat lists the pages of each table, and OFFSET 1 in path order picks the second leaf.
    // SQLite has that table only when built with it; without it storedText gives nullopt and the
    // assertion below stops here.
    const auto leaf = storedText(dir / "prefs.db", "SELECT pageno FROM dbstat WHERE name = 'prefs' AND pagetype = 'leaf' "
                                                   "ORDER BY path LIMIT 1 OFFSET 1");
    ASSERT_TRUE(leaf) << "no dbstat table in this SQLite";
    // With the root wiped there would be no way down to the other leaves, and the case would test
    // the loss of the whole table instead of one page.
    ASSERT_NE(std::stoi(*leaf), root);
    overwritePage(dir / "prefs.db", std::stoi(*leaf), 0);
}
// An index holds copies of what is in the table, so wiping its root page costs no row: a reader
// that goes through the table itself still gets all of them. That is why this case expects
// everything back.
void damagedScoresIndex(const fs::path& dir) {
    playedStore(dir);
    execSql(dir / "prefs.db", "CREATE INDEX scores_at ON scores(at)");
    overwritePage(dir / "prefs.db", rootPage(dir / "prefs.db", "scores_at"), static_cast<char>(0xA5));
}
// In this case and the two after it the file is sound and just the shape of prefs differs: a typed
// value column, a key with no uniqueness behind it, a column too many. All rows must therefore be
// carried over.
void valueInteger(const fs::path& dir) { storeOfShape(dir / "prefs.db", "prefs(key TEXT PRIMARY KEY, value INTEGER)"); }
void keyWithoutPrimaryKey(const fs::path& dir) { storeOfShape(dir / "prefs.db", "prefs(key TEXT, value)"); }
void extraColumn(const fs::path& dir) { storeOfShape(dir / "prefs.db", "prefs(key TEXT PRIMARY KEY, value, note TEXT)"); }

class Rescue : public ::testing::TestWithParam<Damage> {
protected:
    TestFolder folder{"rescue"};
    // Initialised from folder, so it must stay declared after it: members are built in the order
    // of their declaration.
    const fs::path dir = folder.path;
};

// What a plain reader gets of the damaged file, row by row through the key index and the rowids: the
// least the store must carry over.
struct Readable {
    std::map<std::string, int> values;
    std::vector<std::string> rows;
};
// Each row is fetched by a query of its own. One that runs into a damaged page gives nullopt and
// the next still gets its turn, where a single scan would end at the first bad page.
Readable readableOf(const fs::path& db) {
    Readable readable;
    for (const auto& [key, value] : fullProgress())
        if (auto got = storedText(db, "SELECT value FROM prefs WHERE key = '" + key + "'")) readable.values[key] = std::stoi(*got);
    for (std::size_t rowid = 1; rowid <= kRows; ++rowid)
        if (auto got = storedText(db, "SELECT board || ' ' || value || ' ' || at FROM scores WHERE rowid = " + std::to_string(rowid)))
            readable.rows.push_back(*got);
    return readable;
}

TEST_P(Rescue, EveryRowThatCanBeReadGoesToTheFreshStoreAndThePlayerIsToldOnce) {
    GetParam().make(dir);
    // The bytes are taken before the store opens, because opening it moves the file aside. The
    // plain reader below opens the file read-only and so leaves these bytes as they are.
    const std::string original = readBytes(dir / "prefs.db");
    const Readable readable = readableOf(dir / "prefs.db");
    const auto all = fullProgress();
    {
        engine::LogCapture log;
        SqlitePreferences prefs(dir.string());
        ASSERT_TRUE(prefs.persistent());
        ASSERT_EQ(brokenFiles(dir).size(), 1u);
        EXPECT_EQ(readBytes(brokenFiles(dir)[0]), original) << "the damaged file is set aside as it was";
        int kept = 0;
        for (const auto& [key, value] : all) {
            if (prefs.hasKey(key)) {
                EXPECT_EQ(prefs.getInt(key, -1), value) << key;
                ++kept;
            }
            // The store may do better than the plain reader but not worse: a key may be missing
            // only if the reader could not get it either.
            EXPECT_TRUE(prefs.hasKey(key) || !readable.values.count(key)) << key << " could be read, and was lost";
        }
        EXPECT_TRUE(kept == 521 || !GetParam().everything) << kept << " of 521 values";
        EXPECT_GT(kept, 0);
        EXPECT_EQ(prefs.openingNotice().key, "progressRecovered");
        EXPECT_TRUE(log.containsPart("values and ")) << "the log says what was carried over";
    }
    // The first store is closed by the end of the block above, so this one shows what was really
    // written to disk, and that a second opening neither sets a file aside nor repeats the notice.
    SqlitePreferences reopened(dir.string());
    SqliteScores scores(reopened);
    EXPECT_EQ(reopened.openingNotice().key, "") << "told once: the fresh store is the game's own";
    EXPECT_EQ(brokenFiles(dir).size(), 1u);
    const auto best = scores.best("total", 100);
    EXPECT_TRUE(best.size() == kRows || !GetParam().everything) << best.size() << " of " << kRows << " leaderboard rows";
    EXPECT_GE(best.size(), readable.rows.size()) << "leaderboard rows that could be read were lost";
    // The value tells which row it is: 1300 gives (1300 - 1000) / 100 = 3, so its time must be
    // 2026-12-13 10:00:00. A row carried over with another row's time would show here.
    for (const auto& entry : best) EXPECT_EQ(entry.at, rowTime(static_cast<std::size_t>((entry.value - 1000) / 100))) << entry.value;
}

// The last argument names each test after its damage, where GoogleTest would otherwise number
// them.
INSTANTIATE_TEST_SUITE_P(Damage, Rescue,
                         ::testing::Values(Damage{"TruncatedBy1000Bytes", truncated, false},
                                           Damage{"Page4Zeroed", page4Zeroed, false},
                                           Damage{"APageOfValuesZeroed", aPrefsPageZeroed, false},
                                           Damage{"DamagedIndexOnScores", damagedScoresIndex, true},
                                           Damage{"ValueInteger", valueInteger, true},
                                           Damage{"KeyWithoutPrimaryKey", keyWithoutPrimaryKey, true},
                                           Damage{"ExtraColumn", extraColumn, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RescueNothing, AFileWithNothingReadableIsLostAndThePlayerToldWhereItIsKept) {
    TestFolder folder{"rescue"};
    // The text starts like a SQLite header, but the sixteenth byte, zero in a real database, is
    // 0x7f here, so SQLite does not accept the file as a database at all.
    writeBytes(folder.path / "prefs.db", "SQLite format 3" + std::string(4096, '\x7f'));
    SqlitePreferences prefs(folder.path.string());
    ASSERT_EQ(brokenFiles(folder.path).size(), 1u);
    const std::string kept = brokenFiles(folder.path)[0].filename().string();
    EXPECT_EQ(prefs.openingNotice().key, "progressLost");
    EXPECT_EQ(prefs.openingNotice().fill.at("file"), kept);
    Headless game;
    // The notice is passed on to the engine as the store gave it, to check that the name of the
    // kept file ends up in the text the player sees.
    game.e().notify(prefs.openingNotice().key, prefs.openingNotice().english, prefs.openingNotice().fill);
    EXPECT_NE(game.e().notice().find(kept), std::string::npos) << game.e().notice();
}

// Things in a file that change what the game's writes do. Each is set aside with the values carried over.
struct Trick {
    const char* name;
    // Run on a prefs table that already holds its three values.
    const char* sql;
};
void PrintTo(const Trick& trick, std::ostream* out) { *out << trick.name; }

class SchemaTrick : public ::testing::TestWithParam<Trick> {
protected:
    TestFolder folder{"trick"};
    fs::path db() const { return folder.path / "prefs.db"; }
};

TEST_P(SchemaTrick, IsSetAsideWithEveryValueAndTheCauseLoggedOnce) {
    execSql(db(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                  "INSERT INTO prefs VALUES('sound', 1), ('levelPassed', 9), ('tipStart', '1700000000');");
    // The trick comes after the values: with the wipe trigger in place first, inserting them would
    // empty the table again. The three values also differ from each other, so the unique index can
    // be made.
    execSql(db(), GetParam().sql);
    {
        engine::LogCapture log;
        SqlitePreferences prefs(folder.path.string());
        // These writes would bring the tricks out in a store that was kept: the trigger would wipe
        // the table on an insert, and under the unique index the value 1 would clash with that of
        // sound.
        prefs.setInt("levelPassed", 1);
        prefs.setInt("levelScore_4", 1);
        int causes = 0;
        for (const std::string& line : log.lines()) causes += line.find("that the game did not make") != std::string::npos;
        EXPECT_EQ(causes, 1) << "the cause is logged once";
        EXPECT_EQ(brokenFiles(folder.path).size(), 1u);
    }
    SqlitePreferences reopened(folder.path.string());
    EXPECT_EQ(reopened.getInt("sound", 0), 1);
    // The new write wins over the 9 carried across from the old file.
    EXPECT_EQ(reopened.getInt("levelPassed", 0), 1);
    EXPECT_EQ(reopened.getInt("levelScore_4", 0), 1);
    EXPECT_EQ(reopened.getString("tipStart", ""), "1700000000");
    EXPECT_EQ(brokenFiles(folder.path).size(), 1u) << "the fresh store is the game's own";
}

// CREATE TRIGGER records its type as 'trigger' in small letters, so the first two cases rewrite
// the schema row afterwards, which needs writable_schema. A check that compares the type letter by
// letter would miss both.
INSTANTIATE_TEST_SUITE_P(
    Tricks, SchemaTrick,
    ::testing::Values(
        Trick{"TriggerInCapitals", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                                   "PRAGMA writable_schema=ON; UPDATE sqlite_master SET type = 'TRIGGER' WHERE name = 'wipe';"},
        Trick{"TriggerInMixedCase", "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                                    "PRAGMA writable_schema=ON; UPDATE sqlite_master SET type = 'trigGer' WHERE name = 'wipe';"},
        Trick{"UniqueIndexOnValue", "CREATE UNIQUE INDEX one_each ON prefs(value)"},
        Trick{"View", "CREATE VIEW everything AS SELECT * FROM prefs"},
        Trick{"ExtraTable", "CREATE TABLE other(x)"}),
    [](const auto& info) { return std::string(info.param.name); });

// A small disk of its own (tmpfs), mounted over `path` while it lives; only root can mount one.
class SmallDisk {
public:
    // The mount can fail, so callers must ask mounted() before relying on the disk; otherwise path
    // is an ordinary folder on the big disk.
    SmallDisk(const fs::path& path, const char* options) : path_(path) {
        fs::create_directories(path);
        mounted_ = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options) == 0;
    }
    ~SmallDisk() {
        // MNT_DETACH takes the disk out of the folder tree at once, even while a file on it is
        // still open, where a plain unmount would fail as busy.
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    }
    // A copy would unmount the same path a second time.
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    // Changes the mounted disk in place and keeps its files, so whatever a test needs on it must
    // be written before this call.
    bool readOnly() { return ::mount("tmpfs", path_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

private:
    fs::path path_;
    bool mounted_ = false;
};

// Fills the disk under `dir` to its last byte.
void fill(const fs::path& dir) {
    std::ofstream out(dir / "filler", std::ios::binary);
    const std::string block(4096, 'x');
    while (out.write(block.data(), block.size())) {
    }
    out.close();
    // The first file stops at a block that no longer fits; single bytes then take up what is left.
    // A test that wants space again removes both files.
    std::ofstream last(dir / "filler-2", std::ios::binary);
    while (last.put('x')) {
    }
}

class StorePlaces : public ::testing::Test {
protected:
    TestFolder folder{"places"};
    // The tests read levelPassed with a default of 0, so a 42 can only have come from this file.
    void level42(const fs::path& dir) {
        execSql(dir / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); CREATE TABLE scores(board TEXT, value INTEGER, at TEXT);"
                                  "INSERT INTO prefs VALUES('levelPassed', 42);");
    }
};

// Runs `body` where a small disk can be mounted: here as root, else in a child process with a user and
// mount namespace of its own (where the system lets anyone have one); false where neither can be had.
bool whereMountsWork(const std::function<void()>& body) {
    if (geteuid() == 0) {
        body();
        return true;
    }
    // Read before unshare: inside a new user namespace with no mapping yet, the process no longer
    // sees its own ids.
    const std::string uid = std::to_string(geteuid()), gid = std::to_string(getegid());
    // Output still in the buffers would be copied by fork and printed by both processes.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) _exit(77);
        // The kernel lets an ordinary user write gid_map only after setgroups has been denied, so
        // this line must come first. The maps then make id 0 inside stand for the user's own id
        // outside, for one id: "0 1000 1" for user 1000. Each stream closes at the end of its
        // statement, which puts the line in place before the next.
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " + uid + " 1";
        std::ofstream("/proc/self/gid_map") << "0 " + gid + " 1";
        body();
        std::fflush(nullptr);
        // A failed check is recorded in the child's copy of the memory alone, so the exit code has
        // to carry it to the parent. _exit skips the clean-up of the test program, which belongs
        // to the parent, and flushes nothing, hence the fflush before it.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // 77 is the child's own sign that it could get no namespace. It means the body did not run,
    // and the caller skips the test.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) return false;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the run in a namespace of its own failed (above)";
    return true;
}

TEST_F(StorePlaces, AFullDiskStillGivesTheProgressAndEveryWriteWaitsForSpace) {
    const fs::path disk = folder.path / "disk";
    // The body may run in a child process, so nothing it changes in memory is seen out here; its
    // checks come back through the exit code. An ASSERT in it leaves just the lambda.
    const bool ran = whereMountsWork([&] {
        SmallDisk small(disk, "size=256k");
        ASSERT_TRUE(small.mounted());
        level42(disk);
        fill(disk);
        Headless game;
        engine::LogCapture log;
        {
            SqlitePreferences prefs(disk.string());
            EXPECT_EQ(prefs.getInt("levelPassed", 0), 42) << "read although the journal cannot start";
            EXPECT_EQ(prefs.openingNotice().key, "saveDiskFull");
            EXPECT_EQ(prefs.openingNotice().english, "Progress cannot be saved: the disk is full");
            SqliteScores scores(prefs);
            prefs.setInt("levelPassed", 43);
            for (int r = 0; r < 30; ++r) prefs.setInt("levelScore_" + std::to_string(r), 77);
            // False means the row is not on disk yet; the store still holds it, as the next check
            // shows.
            EXPECT_FALSE(scores.add("total", 4300, "2026-12-25 10:00:00"));
            EXPECT_EQ(scores.best("total", 10).size(), 1u) << "a row waiting for space is still among the best";
            EXPECT_EQ(prefs.getInt("levelPassed", 0), 43);
            fs::remove(disk / "filler");
            fs::remove(disk / "filler-2");
            // An unrelated write made once there is space: it has to take along the level, the 30
            // scores and the leaderboard row that were waiting.
            prefs.setInt("sfx", 1);
            EXPECT_TRUE(log.containsPart("prefs: saving to " + (disk / "prefs.db").string() + " works again"));
        }
        SqlitePreferences reopened(disk.string());
        EXPECT_EQ(reopened.getInt("levelPassed", 0), 43);
        EXPECT_EQ(reopened.getInt("levelScore_29", 0), 77);
        EXPECT_EQ(storedText(disk / "prefs.db", "SELECT value FROM scores"), "4300");
    });
    if (!ran) GTEST_SKIP() << "no small disk (tmpfs) can be mounted here: not root, and no user namespaces";
}

TEST_F(StorePlaces, AFileSizeLimitStillGivesTheProgressAndItIsSavedOnceWritesWork) {
    level42(folder.path);
    Headless game;
    {
        // An optional lets the store be opened inside the inner block, under the limit, and used
        // after the limit has gone.
        std::optional<SqlitePreferences> prefs;
        {
            FileSizeLimit full(0);
            prefs.emplace(folder.path.string());
        }
        EXPECT_EQ(prefs->getInt("levelPassed", 0), 42) << "read although the journal cannot start";
        EXPECT_EQ(prefs->openingNotice().key, "saveFailed");
        prefs->setInt("levelPassed", 43);
    }
    SqlitePreferences reopened(folder.path.string());
    EXPECT_EQ(reopened.getInt("levelPassed", 0), 43);
}

TEST_F(StorePlaces, AWritableFileInAReadOnlyFolderIsReadAndWrittenInPlace) {
    const fs::path place = folder.path / "folder";
    std::optional<SmallDisk> disk, source;
    if (geteuid() == 0) {
        // Root writes into any folder: a read-only disk, with the file itself bound from a writable one.
        source.emplace(folder.path / "source", "size=1m");
        disk.emplace(place, "size=1m");
        if (!source->mounted() || !disk->mounted()) GTEST_SKIP() << "no tmpfs could be mounted";
        level42(folder.path / "source");
        // A file can be bound only over one that exists, so an empty prefs.db is made here, before
        // the disk turns read-only and would refuse it.
        writeBytes(place / "prefs.db", "");
        ASSERT_TRUE(disk->readOnly());
        ASSERT_EQ(::mount((folder.path / "source" / "prefs.db").c_str(), (place / "prefs.db").c_str(), nullptr, MS_BIND, nullptr), 0);
    } else {
        fs::create_directories(place);
        level42(place);
        // Without the write right on the folder no journal can be made beside the file, though the
        // file itself stays writable.
        fs::permissions(place, fs::perms::owner_read | fs::perms::owner_exec);
    }
    {
        SqlitePreferences prefs(place.string());
        EXPECT_EQ(prefs.getInt("levelPassed", 0), 42);
        EXPECT_TRUE(prefs.persistent());
        EXPECT_EQ(prefs.openingNotice().key, "");
        prefs.setInt("levelPassed", 43);
    }
    // A separate reader confirms that the 43 went into this very file and was not just remembered
    // by the store.
    EXPECT_EQ(storedText(place / "prefs.db", "SELECT value FROM prefs WHERE key = 'levelPassed'"), "43");
    // Undone before the fixture's folder goes: the bound file is a mount of its own, and a folder
    // without the write right would not let its contents be deleted.
    if (geteuid() == 0) ::umount2((place / "prefs.db").c_str(), MNT_DETACH);
    else fs::permissions(place, fs::perms::owner_all);
}

TEST_F(StorePlaces, AReadOnlyFileIsReadAndThePlayerToldWhyNothingIsSaved) {
    const fs::path place = folder.path / "folder";
    std::optional<SmallDisk> disk;
    // Root is not held back by permission bits, so it needs a disk that is read-only as a whole;
    // for other users the file's own mode is enough.
    if (geteuid() == 0) {
        disk.emplace(place, "size=1m");
        if (!disk->mounted()) GTEST_SKIP() << "no tmpfs could be mounted";
        level42(place);
        ASSERT_TRUE(disk->readOnly());
    } else {
        fs::create_directories(place);
        level42(place);
        fs::permissions(place / "prefs.db", fs::perms::owner_read);
    }
    SqlitePreferences prefs(place.string());
    EXPECT_EQ(prefs.getInt("levelPassed", 0), 42);
    EXPECT_FALSE(prefs.persistent());
    EXPECT_EQ(prefs.openingNotice().key, "saveReadOnly");
    EXPECT_TRUE(brokenFiles(place).empty());
}

TEST_F(StorePlaces, AStoreAnotherProgramHoldsIsLeftAloneAndThePlayerToldSo) {
    level42(folder.path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path / "prefs.db").c_str(), &other), SQLITE_OK);
    // Setting value to itself changes no content, but makes the other connection a real writer
    // that holds its exclusive lock until the commit and close below.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE prefs SET value = value;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        SqlitePreferences prefs(folder.path.string());
        EXPECT_FALSE(prefs.persistent());
        EXPECT_EQ(prefs.openingNotice().key, "saveLocked");
        // Must never reach the file: this store is gone before the other program lets go, and the
        // last check still finds 42.
        prefs.setInt("levelPassed", 1);
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(brokenFiles(folder.path).empty()) << "a held store is not damage";
    SqlitePreferences again(folder.path.string());
    EXPECT_EQ(again.getInt("levelPassed", 0), 42);
}

TEST_F(StorePlaces, LeaderboardRowsWaitForSpaceWithOneLogLine) {
    Headless game;
    SqlitePreferences prefs(folder.path.string());
    SqliteScores scores(prefs);
    // Made after the store has opened, so that only lines from the failing writes are counted.
    engine::LogCapture log;
    {
        FileSizeLimit full(1);
        EXPECT_FALSE(scores.add("total", 1200, "2026-12-25 10:00:00"));
        EXPECT_FALSE(scores.add("total", 1300, "2026-12-25 10:05:00"));
        prefs.setInt("levelPassed", 5);
    }
    int failures = 0;
    for (const std::string& line : log.lines()) failures += line.find("cannot save") != std::string::npos;
    EXPECT_EQ(failures, 1) << "one line for the whole failure";
    EXPECT_EQ(scores.best("total", 10).size(), 2u);
    prefs.setInt("sfx", 1);  // space again
    // Both rows are there once each; a lost row or one saved twice would change this list.
    EXPECT_EQ(storedText(folder.path / "prefs.db", "SELECT group_concat(value) FROM scores"), "1200,1300");
    EXPECT_EQ(storedText(folder.path / "prefs.db", "SELECT value FROM prefs WHERE key = 'levelPassed'"), "5");
}

TEST(StoreLog, LongKeysAndValuesAreLoggedAsAShortStartWithTheirSize) {
    TestFolder folder{"longlog"};
    const std::string huge(20'000'000, 'x');
    // The value column has no type, so SQLite keeps 0.5 and 7 as numbers: a score that is not
    // whole and a tipStart that is not text.
    execSql(folder.path / "prefs.db", "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                                      "INSERT INTO prefs VALUES('levelScore_1', 0.5), ('tipStart', 7);");
    {
        sqlite3* conn = nullptr;
        ASSERT_EQ(sqlite3_open((folder.path / "prefs.db").c_str(), &conn), SQLITE_OK);
        sqlite3_stmt* stmt = nullptr;
        // ?1 is bound once and used twice, as a 20 MB key and as the 20 MB value of levelPassed.
        // SQLITE_STATIC makes SQLite read from huge without a copy, so huge must outlive the step.
        sqlite3_prepare_v2(conn, "INSERT INTO prefs VALUES(?1, 1.5), ('levelPassed', ?1)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, huge.data(), static_cast<int>(huge.size()), SQLITE_STATIC);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
        sqlite3_finalize(stmt);
        sqlite3_close(conn);
    }
    engine::LogCapture log;
    SqlitePreferences prefs(folder.path.string());
    // Neither stored value has the kind asked for, so the caller's defaults come back: 3 in place
    // of the long text, "0" in place of the number 7.
    EXPECT_EQ(prefs.getInt("levelPassed", 3), 3);
    EXPECT_EQ(prefs.getString("tipStart", "0"), "0");
    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(log.lines().empty());
    for (const std::string& line : log.lines()) EXPECT_LT(line.size(), 400u) << line.substr(0, 400);
    EXPECT_TRUE(log.containsPart("(20000000 bytes)"));
}

}  // namespace
