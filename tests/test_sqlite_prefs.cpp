// The SQLite preference store: values survive a reopen with their kinds, writes are on disk at once, and a
// damaged or unusable file never costs the player a working store.
#include <gtest/gtest.h>

#include "FileBytes.h"
#include "FileSizeLimit.h"
#include "Headless.h"
#include "TestFolder.h"
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/SqlitePreferences.h"
#include "platform/SqliteScores.h"

namespace fs = std::filesystem;
using platform::SqlitePreferences;

namespace {

// Reads the stored value and its SQLite type through a connection of its own, as another process would.
struct Stored {
    std::string type;
    // The value as SQLite renders it in text, so a stored integer 2 reads back as "2"; only `type`
    // tells it from the text "2".
    std::string text;
};
// Gives nothing when the file cannot be opened, the query cannot be prepared or no row has the
// key. SQLite answers calls on a null statement with an error code, so a file without a prefs
// table ends in the same empty result. Opening read-only also means that asking about a missing
// file does not create one.
std::optional<Stored> readStored(const fs::path& db, const std::string& key) {
    sqlite3* conn = nullptr;
    std::optional<Stored> found;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(conn, "SELECT typeof(value), value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(stmt) == SQLITE_ROW)
            found = Stored{reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)),
                           std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)),
                                       static_cast<std::size_t>(sqlite3_column_bytes(stmt, 1)))};
        // Both columns have been copied into strings by now, because finalizing frees the memory
        // their pointers refer to. It must also come before the close, which SQLite refuses while
        // a statement is still open.
        sqlite3_finalize(stmt);
    }
    sqlite3_close(conn);
    return found;
}

// Creates the file if it is missing, then runs all the statements in `sql` in turn. A failed
// ASSERT here returns from this helper only, so the calling test is marked failed but carries on.
void execSql(const fs::path& db, const char* sql) {
    sqlite3* conn = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &conn), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(conn, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(conn);
    sqlite3_close(conn);
}

// Lists the files a store has set aside. Searching backwards from position 0 can match only at the
// start of the name, so this is a prefix test. Directory order is unspecified, so a caller that
// finds more than one must not rely on which comes first.
std::vector<fs::path> brokenFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("prefs.db.broken-", 0) == 0) found.push_back(entry.path());
    return found;
}

class SqlitePrefs : public ::testing::Test {
protected:
    TestFolder folder{"prefs"};
    // Initialised from `folder`, so it has to stay declared after it.
    const fs::path dir = folder.path;
    fs::path db() const { return dir / "prefs.db"; }
};

TEST_F(SqlitePrefs, ValuesKeepTheirKindsAcrossAReopen) {
    {
        SqlitePreferences prefs(dir.string());
        ASSERT_TRUE(prefs.persistent());
        prefs.setInt("levelPassed", 41);
        prefs.setInt("levelScore_7", -5);
        prefs.setString("tipStart", "1700000123");
        // Two writes to one key: the later one has to win after the reopen.
        prefs.setInt("sound", 0);
        prefs.setInt("sound", 1);
    }
    SqlitePreferences prefs(dir.string());
    EXPECT_EQ(prefs.getInt("levelPassed", 0), 41);
    EXPECT_EQ(prefs.getInt("levelScore_7", 0), -5);
    EXPECT_EQ(prefs.getInt("sound", 0), 1);
    EXPECT_EQ(prefs.getString("tipStart", "0"), "1700000123");
    // A text that looks like a number is still a text, and the other way round.
    EXPECT_EQ(prefs.getInt("tipStart", 99), 99);
    EXPECT_EQ(prefs.getString("levelPassed", "none"), "none");
    EXPECT_TRUE(prefs.hasKey("tipStart"));
    EXPECT_FALSE(prefs.hasKey("sfx"));
    EXPECT_EQ(prefs.getInt("sfx", 3), 3);

    // The getters above cannot show how a value is kept in the file, so the SQL type is checked
    // through a separate connection.
    EXPECT_EQ(readStored(db(), "levelPassed")->type, "integer");
    EXPECT_EQ(readStored(db(), "tipStart")->type, "text");
    EXPECT_EQ(readStored(db(), "tipStart")->text, "1700000123");
}

TEST_F(SqlitePrefs, EveryWriteIsOnDiskWhenTheCallReturns) {
    {
        SqlitePreferences prefs(dir.string());
        prefs.setInt("tipRemain", 2);
        // Read while the store is still open, so a write put off until the destructor would be
        // caught here.
        auto stored = readStored(db(), "tipRemain");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->text, "2");
        prefs.setString("tipStart", "42");
        prefs.setInt("tipRemain", 1);
        EXPECT_EQ(readStored(db(), "tipRemain")->text, "1");
        EXPECT_EQ(readStored(db(), "tipStart")->text, "42");
    }
    // The store is one file at rest: the journal is folded back on close.
    for (const char* side : {"prefs.db-journal", "prefs.db-wal", "prefs.db-shm"}) EXPECT_FALSE(fs::exists(dir / side)) << side;
    EXPECT_EQ(readStored(db(), "tipStart")->text, "42");
}

// The start-up's writes wait for the first screen: read at once, in the file only when committed, all of them
// in one transaction (one announcement); closing commits what is still held, and after the commit every
// write is on disk when the call returns again.
TEST_F(SqlitePrefs, HeldWritesReachTheFileTogetherWhenCommittedOrClosed) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "closed while holding" : "committed");
        // Clears away the previous round's database, folder included, so its rows cannot satisfy
        // this round's checks and the store has to make the folder again.
        fs::remove_all(dir);
        int announced = 0;
        {
            SqlitePreferences prefs(dir.string());
            prefs.onCommitted = [&] { ++announced; };
            prefs.setInt("levelPassed", 3);
            prefs.holdWrites();
            prefs.setInt("counterRater", 1);
            prefs.setString("tipStart", "17");
            prefs.setInt("counterRater", 2);
            // The last held value is already what the game reads, while the file still has no row
            // for either held key.
            EXPECT_EQ(prefs.getInt("counterRater", 0), 2);
            EXPECT_FALSE(readStored(db(), "counterRater"));
            EXPECT_FALSE(readStored(db(), "tipStart"));
            // The one announcement belongs to levelPassed, written before the hold began; the
            // three held calls have added none.
            EXPECT_EQ(announced, 1);
            if (closeFirst) continue;
            prefs.commitHeld();
            // Three held calls on two keys add a single announcement, taking the count from 1 to
            // 2. The ordinary write below then brings its own, the third.
            EXPECT_EQ(announced, 2);
            EXPECT_EQ(readStored(db(), "counterRater")->text, "2");
            EXPECT_EQ(readStored(db(), "tipStart")->text, "17");
            prefs.setInt("levelPassed", 4);
            EXPECT_EQ(readStored(db(), "levelPassed")->text, "4");
            EXPECT_EQ(announced, 3);
        }
        EXPECT_EQ(readStored(db(), "counterRater")->text, "2");
        EXPECT_EQ(readStored(db(), "tipStart")->text, "17");
    }
}

// Held writes that meet a full disk are kept and logged as any write would be, and saved when writes work again.
TEST_F(SqlitePrefs, HeldWritesThatCannotBeWrittenAreSavedWhenWritesWorkAgain) {
    Headless game;
    SqlitePreferences prefs(dir.string());
    prefs.setInt("levelPassed", 1);
    prefs.holdWrites();
    prefs.setInt("counterRater", 5);
    engine::LogCapture log;
    {
        // Stands in for the full disk: writes to the file fail while this object lives and work
        // again after the block, which the write to "sfx" below relies on.
        FileSizeLimit full(1);
        prefs.commitHeld();
    }
    EXPECT_TRUE(log.containsPart("prefs: cannot save \"counterRater\" to "));
    EXPECT_FALSE(readStored(db(), "counterRater"));
    // A write to an unrelated key is enough to bring the missed one along; counterRater is not set
    // again.
    prefs.setInt("sfx", 1);
    EXPECT_EQ(readStored(db(), "counterRater")->text, "5");
}

TEST_F(SqlitePrefs, AValueOfTheOtherKindReadsAsTheFallbackWithOneLogLinePerKey) {
    // The table is made by hand before the store opens, since the point is rows whose kinds do not
    // match what the game asks for.
    execSql(db(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                  "INSERT INTO prefs VALUES('levelScore_3', 'abc'), ('tipStart', 17);");
    engine::LogCapture log;
    SqlitePreferences prefs(dir.string());
    // Six reads in all, three for each key, must leave just the two lines compared below, in the
    // order the keys were first read.
    for (int read = 0; read < 3; ++read) {
        EXPECT_EQ(prefs.getInt("levelScore_3", 0), 0);
        EXPECT_EQ(prefs.getString("tipStart", "0"), "0");
    }
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "prefs: key \"levelScore_3\" holds a text where an integer is expected; reading 0",
                               "prefs: key \"tipStart\" holds an integer where a text is expected; reading \"0\""}));
    // Written with its right kind, the key reads quietly; wrong again, it is logged again.
    log.clear();
    prefs.setInt("levelScore_3", 40);
    EXPECT_EQ(prefs.getInt("levelScore_3", 0), 40);
    EXPECT_TRUE(log.lines().empty());
    // The right kind written above ended the silence for this key, so this second mismatch gives
    // one new line, and the read returns its own fallback, 5.
    prefs.setString("levelScore_3", "x");
    EXPECT_EQ(prefs.getInt("levelScore_3", 5), 5);
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(SqlitePrefs, AFullDiskIsLoggedAndShownOnceAndTheMissedValuesAreSavedWhenWritesWorkAgain) {
    Headless game;
    SqlitePreferences prefs(dir.string());
    prefs.setInt("levelPassed", 1);
    engine::LogCapture log;
    {
        FileSizeLimit full(1);
        // Three writes fail here: two to keys the file lacks and one over a row that holds 1. Only
        // the first is logged, and the single on-screen notice accounts for the other line.
        prefs.setString("tipStart", "1700000000");
        prefs.setInt("levelPassed", 2);
        prefs.setInt("levelScore_1", 90);
        EXPECT_EQ(prefs.getInt("levelPassed", 0), 2) << "the game goes on with the values in memory";
    }
    ASSERT_EQ(log.lines().size(), 2u) << "one line for the first failure, one for the notice";
    EXPECT_TRUE(log.containsPart("prefs: cannot save \"tipStart\" to "));
    EXPECT_EQ(game.e().notice(), "Progress cannot be saved");
    // Counts 60 frames to the second and goes one frame further, so the notice has just run out.
    game.frames(static_cast<int>(engine::Engine::kNoticeSeconds * 60) + 1);
    EXPECT_EQ(game.e().notice(), "");

    log.clear();
    prefs.setInt("sfx", 1);
    EXPECT_EQ(log.lines(), std::vector<std::string>{"prefs: saving to " + db().string() + " works again"});
    EXPECT_EQ(game.e().notice(), "");
    // All three missed values arrive with the "sfx" write, and levelPassed has its newer value, 2,
    // not the 1 saved before the disk filled up.
    EXPECT_EQ(readStored(db(), "tipStart")->text, "1700000000");
    EXPECT_EQ(readStored(db(), "levelScore_1")->text, "90");
    EXPECT_EQ(readStored(db(), "levelPassed")->text, "2");
    EXPECT_EQ(readStored(db(), "sfx")->text, "1");
}

// The browser build copies the file to lasting storage on this signal, so it must come only once the write
// is in the file, for score rows too, and never for a write that failed.
TEST_F(SqlitePrefs, EachCommittedWriteIsAnnouncedWithItAlreadyInTheFile) {
    SqlitePreferences prefs(dir.string());
    std::vector<std::string> seen;  // tipRemain as the file holds it at each announcement
    // Looks at the file from inside the callback through another connection, so an announcement
    // sent before its commit would record the old value.
    prefs.onCommitted = [&] {
        const auto stored = readStored(db(), "tipRemain");
        seen.push_back(stored ? stored->text : "none");
    };
    prefs.setInt("tipRemain", 2);
    prefs.setString("tipStart", "42");
    // The second entry comes from the write to tipStart; the callback reads tipRemain whatever was
    // written, hence "2" twice.
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "2"}));
    {
        FileSizeLimit full(1);
        prefs.setInt("tipRemain", 1);
    }
    EXPECT_EQ(seen.size(), 2u) << "a write that failed is not announced";
    // The next write that works also saves the missed one: both announced, each once it is in.
    prefs.setInt("sfx", 1);
    // The third entry is still "2" because "sfx" is committed and announced first; the missed
    // tipRemain follows, and its own announcement already sees "1".
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "2", "2", "1"}));
    platform::SqliteScores scores(prefs);
    ASSERT_TRUE(scores.persistent());
    ASSERT_TRUE(scores.add("board", 120, "2026-01-01 10:00:00"));
    // Four entries so far plus one for the row, so setting up the scores on the same store
    // announces nothing by itself.
    EXPECT_EQ(seen.size(), 5u) << "a score row is a committed write too";
}

TEST_F(SqlitePrefs, KeysAndValuesAreNeverReadAsSql) {
    // The quote and bracket would end a statement pasted together from text and drop the table.
    // The value below tries the same with a DELETE, carries UTF-8 bytes beyond ASCII, and is also
    // used as a key.
    const std::string key = "it's \"x\"'); DROP TABLE prefs; --";
    const std::string value = "'; DELETE FROM prefs; SELECT '\xC3\xA9t\xC3\xA9";
    {
        SqlitePreferences prefs(dir.string());
        prefs.setInt("levelPassed", 3);
        prefs.setString(key, value);
        prefs.setInt(value, 8);
    }
    SqlitePreferences prefs(dir.string());
    EXPECT_EQ(prefs.getString(key, ""), value);
    EXPECT_EQ(prefs.getInt(value, 0), 8);
    // This row was written before the hostile texts, so finding it shows that neither the DROP nor
    // the DELETE ran.
    EXPECT_EQ(prefs.getInt("levelPassed", 0), 3);
    EXPECT_EQ(readStored(db(), key)->text, value);
}

TEST_F(SqlitePrefs, ValuesOfOtherKindsInTheFileAreSkippedWithALogLine) {
    execSql(db(), "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                  "INSERT INTO prefs VALUES('levelPassed', 4), ('ratio', 0.5), ('huge', 99999999999);");
    engine::LogCapture log;
    SqlitePreferences prefs(dir.string());
    EXPECT_EQ(prefs.getInt("levelPassed", 0), 4);
    EXPECT_FALSE(prefs.hasKey("ratio"));
    // 99999999999 is a valid SQLite integer but lies beyond the 2147483647 a 32-bit int can hold,
    // so it is skipped instead of being cut down to some other number.
    EXPECT_FALSE(prefs.hasKey("huge"));
    EXPECT_TRUE(log.containsPart("key \"ratio\" holds real value 0.5"));
    EXPECT_TRUE(log.containsPart("key \"huge\" holds integer value 99999999999"));
    // Rows of an unexpected kind do not count as damage: the file stays in place and its good row
    // is still used.
    EXPECT_TRUE(brokenFiles(dir).empty());
}

// Ways a prefs.db can be damaged; each is set aside untouched and a fresh store takes its place.
struct Damage {
    // Becomes the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores.
    const char* name;
    void (*make)(const fs::path& db);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Damage. Without it a parameter would be printed as raw bytes.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }

void garbage(const fs::path& db) { writeBytes(db, "these are not the bytes of a database\n"); }

// Rows 0 to 2000 each hold their number padded with zeros to 200 digits, about 400 KB in all.
// Cutting that to a third keeps the start of the file, so it still looks like a database but lacks
// many of its pages.
void truncated(const fs::path& db) {
    execSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                "INSERT INTO prefs SELECT 'levelScore_' || i, printf('%0200d', i) FROM n;");
    const std::string bytes = readBytes(db);
    writeBytes(db, bytes.substr(0, bytes.size() / 3));
}

void scribbled(const fs::path& db) {
    execSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2000)"
                "INSERT INTO prefs SELECT 'levelScore_' || i, printf('%0200d', i) FROM n;");
    std::string bytes = readBytes(db);
    // Overwrites 600 bytes from offset 12288, the start of the fourth page when pages are 4096
    // bytes. The header and the file's length stay as they were, so neither gives the damage away.
    for (std::size_t i = 4096 * 3; i < 4096 * 3 + 600 && i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5);
    writeBytes(db, bytes);
}

// A perfectly readable database whose prefs table lacks the key and value columns. The 9 under
// levelPassed must not be carried over.
void wrongShape(const fs::path& db) {
    execSql(db, "CREATE TABLE prefs(id INTEGER PRIMARY KEY, name TEXT, amount INTEGER);"
                "INSERT INTO prefs(name, amount) VALUES('levelPassed', 9);");
}

// The columns are right, but the trigger empties the table after each insert, so values would
// vanish as they were saved. It already exists when levelPassed is inserted, so the table ends up
// empty.
void trigger(const fs::path& db) {
    execSql(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, value);"
                "CREATE TRIGGER undo AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"
                "INSERT INTO prefs VALUES('levelPassed', 9);");
}

class DamagedPrefs : public SqlitePrefs, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPrefs, IsSetAsideUnchangedAndAFreshStoreWorks) {
    GetParam().make(db());
    // Taken before the store opens the file, to be compared byte for byte with the copy set aside.
    const std::string original = readBytes(db());
    {
        engine::LogCapture log;
        SqlitePreferences prefs(dir.string());
        EXPECT_TRUE(prefs.persistent());
        // Only what the damaged file still gave up is carried over, as it was.
        EXPECT_FALSE(prefs.hasKey("levelPassed"));
        // Only the truncated and scribbled files ever had this row, and it may or may not be
        // recovered from them. If it is, it must be whole: 199 zeros and a 1, as the 200-digit
        // padding wrote it.
        if (prefs.hasKey("levelScore_1")) {
            EXPECT_EQ(prefs.getString("levelScore_1", ""), std::string(199, '0') + "1");
        }
        prefs.setInt("levelPassed", 12);

        const auto broken = brokenFiles(dir);
        ASSERT_EQ(broken.size(), 1u);
        EXPECT_EQ(readBytes(broken[0]), original);
        EXPECT_TRUE(log.containsPart("prefs: prefs.db is damaged ("));
        EXPECT_TRUE(log.containsPart("); moved it to " + broken[0].filename().string() + " and started a fresh store"));
    }
    SqlitePreferences reopened(dir.string());
    EXPECT_EQ(reopened.getInt("levelPassed", 0), 12);
    // Still one: the fresh file passes the check on reopening and is not set aside in its turn.
    EXPECT_EQ(brokenFiles(dir).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedPrefs,
                         ::testing::Values(Damage{"Garbage", garbage}, Damage{"Truncated", truncated},
                                           Damage{"Scribbled", scribbled}, Damage{"WrongShape", wrongShape},
                                           Damage{"Trigger", trigger}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefs, DamageThatOnlyAWriteFindsSetsTheFileAsideAndKeepsEveryValue) {
    // A file that passes the check at opening but whose key index is broken (found by the store's fuzzer).
    fs::copy_file(fs::path(LINKLIGHT_SOURCE_DIR) / "tests/data/prefs-damage-found-by-a-write.db", db());
    {
        SqlitePreferences prefs(dir.string());
        // Opening and reading both succeed on this file; the damage shows up only at the write
        // below.
        EXPECT_EQ(prefs.getString("tipStart", ""), "1700000000");
        engine::LogCapture log;
        prefs.setInt("levelScore_3", 77);
        ASSERT_EQ(brokenFiles(dir).size(), 1u);
        EXPECT_TRUE(log.containsPart("prefs: prefs.db is damaged (database disk image is malformed); moved it to "));
        // The same object carries on after the swap, now writing to the fresh file.
        prefs.setInt("levelPassed", 4);
    }
    SqlitePreferences reopened(dir.string());
    // The write that ran into the damage is not lost: it is in the fresh file along with the later
    // one.
    EXPECT_EQ(reopened.getInt("levelScore_3", 0), 77);
    EXPECT_EQ(reopened.getInt("levelPassed", 0), 4);
    EXPECT_EQ(reopened.getInt("levelStar_0", 0), 3) << "what the damaged file held is carried over";
    EXPECT_EQ(reopened.getString("tipStart", ""), "1700000000");
}

TEST_F(SqlitePrefs, ScoresFollowTheStoreToTheFreshFileAfterDamageThatAWriteFinds) {
    fs::copy_file(fs::path(LINKLIGHT_SOURCE_DIR) / "tests/data/prefs-damage-found-by-a-write.db", db());
    {
        SqlitePreferences prefs(dir.string());
        // Built before the damage is found, so it has to follow the store when the file beneath it
        // is replaced; the row added below would otherwise end up in the file set aside.
        platform::SqliteScores scores(prefs);
        prefs.setInt("levelScore_3", 77);  // finds the damage: the file is set aside, a fresh one started
        ASSERT_EQ(brokenFiles(dir).size(), 1u);
        ASSERT_TRUE(scores.add("board", 425, "2026-12-23 15:00:00"));
    }
    SqlitePreferences reopened(dir.string());
    platform::SqliteScores scores(reopened);
    const auto best = scores.best("board", 10);
    ASSERT_EQ(best.size(), 1u) << "the score went to the file the game goes on with, not the one set aside";
    EXPECT_EQ(best[0].value, 425);
}

TEST_F(SqlitePrefs, TwoDamagedFilesInOneSecondGetTheirOwnNames) {
    // Each store is closed at once, so the two files are normally set aside within the same
    // second, and a name made from the time alone would clash.
    garbage(db());
    { SqlitePreferences first(dir.string()); }
    writeBytes(db(), "second damaged file");
    { SqlitePreferences second(dir.string()); }
    const auto broken = brokenFiles(dir);
    ASSERT_EQ(broken.size(), 2u);
    std::vector<std::string> contents{readBytes(broken[0]), readBytes(broken[1])};
    // Sorted because directory order says nothing about which file was set aside first; "second"
    // comes before "these".
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents[0], "second damaged file");
    EXPECT_EQ(contents[1], "these are not the bytes of a database\n");
}

TEST_F(SqlitePrefs, AFolderThatCannotBeMadeKeepsValuesInMemory) {
    // A regular file stands where a parent folder is needed, so making "data" beneath it fails
    // even for root, unlike the permission bits used in the next test.
    writeBytes(dir / "plain-file", "x");
    engine::LogCapture log;
    SqlitePreferences prefs((dir / "plain-file" / "data").string());
    EXPECT_FALSE(prefs.persistent());
    prefs.setInt("levelPassed", 5);
    EXPECT_EQ(prefs.getInt("levelPassed", 0), 5);
    // One line in total: the failed opening is reported, and the later write to memory adds
    // nothing.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.containsPart("keeping preferences in memory only"));
}

TEST_F(SqlitePrefs, AnUnwritableFolderKeepsValuesInMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root can write into any folder";
    const fs::path locked = dir / "locked";
    fs::create_directories(locked);
    // Without the write bit no database can be created here, while read and execute still let
    // brokenFiles list the folder.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    engine::LogCapture log;
    SqlitePreferences prefs(locked.string());
    EXPECT_FALSE(prefs.persistent());
    prefs.setString("tipStart", "77");
    EXPECT_EQ(prefs.getString("tipStart", "0"), "77");
    EXPECT_TRUE(log.containsPart("prefs: cannot open " + (locked / "prefs.db").string()));
    // A file that cannot be opened is not treated as a damaged one, so nothing is set aside.
    EXPECT_TRUE(brokenFiles(locked).empty());
    fs::permissions(locked, fs::perms::owner_all);
}

}  // namespace
