/*
 * Tests a preference store that keeps typed values in memory and writes its pending changes to an
 * SQLite file on Flush(), Close() or destruction. The usual path is to change values, flush, then
 * reopen the file or look at it through a separate connection to see what really arrived. Other
 * tests block the write, kill the process or damage the file, and check what is kept, moved or
 * retried. Clock is shared by the whole process, so tests that fix the time rely on the fixture to
 * restore it.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <functional>
#include <variant>

#include "platform/engine/Clock.h"
#include "platform/engine/LogCapture.h"
#include "platform/store/PreferenceStoreTestSupport.h"

namespace {

using Engine::Clock;
using Engine::LogCapture;
using Engine::LogLevel;
using Engine::PreferenceStore;
using StoreTest::ReadBytes;
using StoreTest::TempDir;
using StoreTest::WriteBytes;

// A second, plain connection to a store file: to look at what is really on disk and to
// get in the store's way.
class RawDb {
public:
    // A missing file is created by sqlite3_open, which the foreign-database cases use. The check
    // is an EXPECT because a fatal assertion cannot return from a constructor.
    explicit RawDb(const std::filesystem::path& file) {
        EXPECT_EQ(sqlite3_open(file.c_str(), &mDb), SQLITE_OK) << file;
    }
    ~RawDb() { sqlite3_close(mDb); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void Exec(const char* sql) {
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(mDb, sql, nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << (error ? error : "");
        sqlite3_free(error);
    }
    // Stays at -1 when no row comes back, so a failed query cannot pass for an empty table.
    // Finalizing ends the read and releases its lock before the store writes again.
    long long Rows() {
        sqlite3_stmt* statement = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(mDb, "SELECT count(*) FROM preferences", -1, &statement, nullptr), SQLITE_OK);
        long long rows = -1;
        if (sqlite3_step(statement) == SQLITE_ROW) rows = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return rows;
    }

private:
    sqlite3* mDb = nullptr;
};

Clock::TimePoint Utc(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    return sys_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
           minutes{minute} + seconds{second};
}

class PreferenceStoreTest : public ::testing::Test {
protected:
    void TearDown() override { Clock::UseSystemClock(); }

    TempDir dir;
    // Built from dir, so it has to be declared after it.
    std::filesystem::path file = dir / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesSurviveReopen) {
    using Value = std::variant<int, std::string>;
    // The awkward values include both ends of int, text that would break SQL pasted together from
    // strings, UTF-8 bytes, and a zero byte, where the explicit length 3 keeps the value from
    // being cut to "a".
    const std::vector<std::pair<std::string, Value>> values = {
        {"Coin", 1250},
        {"lowest", INT_MIN},
        {"highest", INT_MAX},
        {"zero", 0},
        {"CurrentScene", std::string("Level 12")},
        {"empty", std::string()},
        {"quoted", std::string("it's \"odd\"'); DROP TABLE preferences; --")},
        {"utf8", std::string("z\xC3\xBCrich \xE2\x98\x83")},
        {"embedded nul", std::string("a\0b", 3)},
        {"", std::string("empty key")},
    };
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        for (const auto& [key, value] : values) {
            if (const int* number = std::get_if<int>(&value)) {
                store.SetInt(key, *number);
            } else {
                store.SetString(key, std::get<std::string>(value));
            }
        }
        ASSERT_TRUE(store.Flush());
    }
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Path(), file);
    for (const auto& [key, value] : values) {
        SCOPED_TRACE("key \"" + key + "\"");
        if (const int* number = std::get_if<int>(&value)) {
            EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::Int);
            EXPECT_EQ(store.GetInt(key, -1), *number);
        } else {
            EXPECT_EQ(store.TypeOf(key), PreferenceStore::ValueType::String);
            EXPECT_EQ(store.GetString(key, "default"), std::get<std::string>(value));
        }
    }
    // Keys() comes back in byte order, so capitals sort before small letters.
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"", "Coin", "CurrentScene", "embedded nul", "empty", "highest",
                                                      "lowest", "quoted", "utf8", "zero"}));

    // A key changes type, one is deleted; Close() flushes.
    store.SetString("Coin", "many");
    store.DeleteKey("zero");
    store.Close();
    EXPECT_FALSE(store.IsOpen());
    // Close() also empties the memory, so what the next Open() finds comes from the file.
    EXPECT_FALSE(store.HasKey("Coin"));
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetString("Coin"), "many");
    EXPECT_FALSE(store.HasKey("zero"));

    // DeleteAll reaches every row in the file, then later writes land on the empty table.
    store.DeleteAll();
    // The wipe and this write both wait for Close(). Deleting the rows has to come first, or
    // "after" would be lost with them.
    store.SetInt("after", 1);
    store.Close();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Keys(), std::vector<std::string>{"after"});
}

TEST_F(PreferenceStoreTest, ReadingTheOtherTypeGivesTheDefaultAndWarnsOnce) {
    PreferenceStore store;  // memory-only is enough
    store.SetString("Coin", "many");
    store.SetInt("CurrentScene", 4);

    LogCapture log;
    EXPECT_EQ(store.GetInt("Coin", 7), 7);
    EXPECT_EQ(store.GetInt("Coin", 8), 8);
    EXPECT_EQ(store.GetString("CurrentScene", "Level 1"), "Level 1");
    // Reading with the right type still works: the mismatch neither converted nor dropped the
    // value.
    EXPECT_EQ(store.GetInt("CurrentScene"), 4);
    EXPECT_EQ(store.GetString("Coin"), "many");

    int coinWarnings = 0, sceneWarnings = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != LogLevel::Warning) continue;
        if (line.text.find("\"Coin\"") != std::string::npos) ++coinWarnings;
        if (line.text.find("\"CurrentScene\"") != std::string::npos) ++sceneWarnings;
    }
    EXPECT_EQ(coinWarnings, 1);
    EXPECT_EQ(sceneWarnings, 1);
}

TEST_F(PreferenceStoreTest, OnlyFlushedChangesReachTheFile) {
    PreferenceStore writer;
    ASSERT_TRUE(writer.Open(file));
    writer.SetInt("a", 1);
    writer.SetInt("b", 2);
    ASSERT_TRUE(writer.Flush());
    EXPECT_FALSE(writer.HasPendingChanges());
    writer.SetInt("c", 3);
    writer.DeleteKey("a");
    EXPECT_TRUE(writer.HasPendingChanges());

    {
        PreferenceStore reader;
        ASSERT_TRUE(reader.Open(file));
        // The committed state: "c" is not there yet and "a" is not gone yet. The block closes this
        // reader before the writer flushes again.
        EXPECT_EQ(reader.Keys(), (std::vector<std::string>{"a", "b"}));
    }

    ASSERT_TRUE(writer.Flush());
    ASSERT_TRUE(writer.Flush());  // nothing pending
    PreferenceStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.Keys(), (std::vector<std::string>{"b", "c"}));
}

// A flush that fails part way writes none of its keys, keeps them all pending and
// writes them all on the next flush.
TEST_F(PreferenceStoreTest, FailedFlushWritesNothingAndTheNextOneRetries) {
    // block and unblock are SQL run on a second connection; unblock has to undo block, as the
    // retry expects success.
    struct Case {
        const char* name;
        const char* block;
        const char* unblock;
    };
    const Case cases[] = {
        // Keys are written in order, so "a" to "c" are already in the transaction.
        {"a row is refused", "CREATE TRIGGER refuse BEFORE INSERT ON preferences WHEN NEW.key = 'poison' "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END",
         "DROP TRIGGER refuse"},
        {"another connection holds the write lock", "BEGIN IMMEDIATE", "COMMIT"},
    };
    // A trigger is part of the database file, so it fires for the store's own inserts too.
    // RAISE(ABORT) undoes the refused insert alone and leaves the transaction open, so the rows
    // for "a" to "c" are gone only if the store rolls back. BEGIN IMMEDIATE takes the write lock
    // at once and still lets the reader count rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const auto caseFile = caseDir / "prefs.db";
        PreferenceStore store;
        // Opening first creates the preferences table, which the trigger needs, and comes before
        // the lock is taken.
        ASSERT_TRUE(store.Open(caseFile));
        RawDb blocker(caseFile);
        RawDb reader(caseFile);
        blocker.Exec(c.block);

        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetString("c", "three");
        store.SetInt("poison", 4);
        {
            LogCapture log;
            EXPECT_FALSE(store.Flush());
            EXPECT_TRUE(log.HasFragment(LogLevel::Error, caseFile.string()));
        }
        EXPECT_EQ(reader.Rows(), 0);
        EXPECT_TRUE(store.HasPendingChanges());
        EXPECT_EQ(store.GetString("c"), "three");

        blocker.Exec(c.unblock);
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(reader.Rows(), 4);
    }
}

// The browser build copies the file out to persistent storage on this call: a missed call
// loses progress on reload, a call for a failed flush would copy a file that did not change.
TEST_F(PreferenceStoreTest, TheFileWrittenListenerHearsOnlyFlushesThatWrote) {
    PreferenceStore store;
    int written = 0;
    store.SetFileWrittenListener([&] { ++written; });
    store.SetInt("early", 1);
    EXPECT_TRUE(store.Flush());  // memory-only: nothing written
    EXPECT_EQ(written, 0);

    ASSERT_TRUE(store.Open(file));
    // "early" was already flushed while memory-only. That flush must leave it pending, or this one
    // would have nothing to write and the count would stay 0.
    EXPECT_TRUE(store.Flush());  // the value set before Open() reaches the file
    EXPECT_EQ(written, 1);
    EXPECT_TRUE(store.Flush());  // nothing pending
    EXPECT_EQ(written, 1);

    RawDb blocker(file);
    blocker.Exec("BEGIN IMMEDIATE");
    store.SetInt("late", 2);
    {
        LogCapture log;
        EXPECT_FALSE(store.Flush());
    }
    EXPECT_EQ(written, 1);
    blocker.Exec("COMMIT");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(written, 2);
    // DeleteAll leaves no value to write, but removing the rows changes the file and so has to be
    // heard.
    store.DeleteAll();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(written, 3);
}

TEST_F(PreferenceStoreTest, FlushedValuesSurviveTheProcessBeingKilled) {
    // SIGKILL cannot be caught, so in the child no destructor or Close() gets to write. What the
    // parent finds is there because of Flush() alone.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // No gtest in here: exit codes tell the parent which step failed.
        PreferenceStore store;
        // _exit skips the exit handlers and stream buffers inherited from the parent, which could
        // otherwise run or print twice.
        if (!store.Open(file)) _exit(2);
        store.SetInt("Coin", 4200);
        store.SetString("CurrentScene", "Level 7");
        if (!store.Flush()) _exit(3);
        store.SetInt("Live", 9);  // never flushed
        store.SetInt("Coin", 1);
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    // Waits for the child to be gone, and its file locks with it, before the parent opens the
    // store.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("Coin"), 4200);
    EXPECT_EQ(store.GetString("CurrentScene"), "Level 7");
    EXPECT_FALSE(store.HasKey("Live"));
}

TEST_F(PreferenceStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // Enough rows for several pages.
    auto validStore = [](const std::filesystem::path& f) {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(f));
        // No Flush() here: the destructor writes the rows when the lambda returns.
        for (int i = 0; i < 300; ++i) store.SetString("filler" + std::to_string(i), std::string(40, 'f'));
    };
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::filesystem::path& f) {
             std::string bytes;
             for (int i = 0; i < 512; ++i) bytes += "not a database ";
             WriteBytes(f, bytes);
         }},
        {"damaged header",
         [&](const std::filesystem::path& f) {
             validStore(f);
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 16u);
             // SQLite files begin with a fixed 16-byte signature. The replacement is the same
             // length, so the rest of the file stays in place.
             bytes.replace(0, 16, "scrambled header");
             WriteBytes(f, bytes);
         }},
        {"damaged page",
         [&](const std::filesystem::path& f) {
             validStore(f);
             std::string bytes = ReadBytes(f);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Overwrites the second page, at SQLite's default page size of 4096. The header on
             // the first page stays intact, so the signature alone does not give the damage away.
             bytes.replace(4096, 4096, std::string(4096, 'Z'));
             WriteBytes(f, bytes);
         }},
        {"another program's database",
         [](const std::filesystem::path& f) {
             RawDb db(f);
             db.Exec("CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('x', 1)");
         }},
        {"newer schema version",
         [&](const std::filesystem::path& f) {
             validStore(f);
             RawDb(f).Exec("PRAGMA user_version = 2");
         }},
        {"right version, wrong table",
         [](const std::filesystem::path& f) {
             RawDb db(f);
             db.Exec("CREATE TABLE preferences (name TEXT); PRAGMA user_version = 1");
         }},
    };
    // Fixes the time in the aside file's name: 2024-01-02 03:04:05 becomes 20240102-030405. A
    // folder per case keeps the names from colliding.
    Clock::SetNow(Utc(2024, 1, 2, 3, 4, 5));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir caseDir;
        const auto caseFile = caseDir / "prefs.db";
        c.make(caseFile);
        // Read before Open(), which moves the file. The assertion also catches a make that
        // produced nothing, since a fatal check inside a lambda leaves just the lambda.
        const std::string original = ReadBytes(caseFile);
        ASSERT_FALSE(original.empty());

        LogCapture log;
        PreferenceStore store;
        ASSERT_TRUE(store.Open(caseFile));
        EXPECT_TRUE(store.IsOpen());
        // Nothing is salvaged, not even from the newer-version file, whose rows are undamaged.
        EXPECT_TRUE(store.Keys().empty());

        const auto aside = caseDir / "prefs.db.corrupt-20240102-030405";
        // Compared whole, reported by size: a dump of a database is no help.
        const std::string kept = ReadBytes(aside);
        EXPECT_TRUE(kept == original) << "kept " << kept.size() << " bytes of " << original.size();
        bool warned = false;
        for (const auto& line : log.Lines()) {
            warned |= line.level == LogLevel::Warning && line.text.find(caseFile.string()) != std::string::npos &&
                      line.text.find(aside.string()) != std::string::npos;
        }
        EXPECT_TRUE(warned);

        // Reopening shows that the replacement passes the checks that the old file failed.
        store.SetInt("Coin", 5);
        store.Close();
        ASSERT_TRUE(store.Open(caseFile));
        EXPECT_EQ(store.GetInt("Coin"), 5);
    }
}

TEST_F(PreferenceStoreTest, RecoveryKeepsEarlierAsideFilesAndTheWriteAheadLog) {
    // Both recoveries happen in the same frozen second, so the second name needs the suffix -2 to
    // leave the first file alone.
    Clock::SetNow(Utc(2030, 12, 31, 23, 59, 59));
    const auto firstAside = dir / "prefs.db.corrupt-20301231-235959";
    const auto secondAside = dir / "prefs.db.corrupt-20301231-235959-2";

    WriteBytes(file, std::string(4096, 'x'));
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
    }
    // A damaged file with its log beside it: the log goes along, never into the fresh store.
    WriteBytes(file, std::string(4096, 'y'));
    // SQLite looks for the log under the database name plus -wal, so one left behind would sit
    // where the fresh database's own belongs.
    WriteBytes(dir / "prefs.db-wal", "log of the damaged file");
    PreferenceStore store;
    ASSERT_TRUE(store.Open(file));

    EXPECT_TRUE(ReadBytes(firstAside) == std::string(4096, 'x'));
    EXPECT_TRUE(ReadBytes(secondAside) == std::string(4096, 'y'));
    // The log takes its database's new name with -wal at the end, so SQLite would still pair the
    // two.
    EXPECT_EQ(ReadBytes(dir / "prefs.db.corrupt-20301231-235959-2-wal"), "log of the damaged file");
    EXPECT_TRUE(store.Keys().empty());
}

TEST_F(PreferenceStoreTest, MissingFoldersAreCreated) {
    const auto nested = dir / "data" / "stickduo" / "prefs.db";
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(nested));
        store.SetInt("Live", 2);
    }
    EXPECT_TRUE(std::filesystem::is_directory(nested.parent_path()));
    PreferenceStore store;
    ASSERT_TRUE(store.Open(nested));
    EXPECT_EQ(store.GetInt("Live"), 2);
}

// A path the store cannot reach is not damage: nothing is moved or replaced, and the
// game keeps its values in memory.
TEST_F(PreferenceStoreTest, UnreachablePathIsLeftAloneAndTheStoreStaysInMemory) {
    WriteBytes(dir / "blocker", "a file where a folder should be");
    std::filesystem::create_directory(dir / "folder");
    // The first path runs through a plain file, so its folder cannot be created; the second is
    // itself a folder, which SQLite cannot open.
    const std::filesystem::path paths[] = {dir / "blocker" / "prefs.db", dir / "folder"};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.string());
        LogCapture log;
        PreferenceStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(log.HasFragment(LogLevel::Error, path.string()));

        store.SetInt("Coin", 3);
        // Memory-only is not a failure to the caller: Flush() returns true though nothing is
        // saved.
        EXPECT_TRUE(store.Flush());
        EXPECT_EQ(store.GetInt("Coin"), 3);
    }
    EXPECT_EQ(ReadBytes(dir / "blocker"), "a file where a folder should be");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    std::vector<std::string> names;
    // The listing would show an aside file or a half-made database. Directory order is
    // unspecified, hence the sort.
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"blocker", "folder"}));
}

TEST_F(PreferenceStoreTest, ChangesMadeBeforeOpenWinOverTheFile) {
    {
        PreferenceStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        store.SetInt("kept", 5);
    }
    PreferenceStore store;
    store.SetInt("a", 10);
    // The store does not know "b" yet, but the deletion has to be remembered rather than skipped,
    // since Open() would bring the key back from the file.
    store.DeleteKey("b");
    store.SetString("c", "new");
    ASSERT_TRUE(store.Open(file));
    // Pending changes lie over the file's values: "a" is 10 instead of 1, while the untouched
    // "kept" still reads 5.
    EXPECT_EQ(store.GetInt("a"), 10);
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetString("c"), "new");
    EXPECT_EQ(store.GetInt("kept"), 5);
    store.Close();

    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.Keys(), (std::vector<std::string>{"a", "c", "kept"}));
    EXPECT_EQ(store.GetInt("a"), 10);
}

}  // namespace
