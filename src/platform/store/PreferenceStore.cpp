/*
 * Keeps typed preference values in a map and mirrors them to an SQLite file through two pieces of
 * pending state: the set of changed keys and a delete-all flag. Opening passes the file through a
 * header check, an integrity check, a schema check and the row load before anything writes to it.
 * The outcome decides whether the file is used, moved aside and retried once, or left alone while
 * the store works in memory. Pending changes are then laid over the loaded rows. A flush looks up
 * each changed key's current value, writes them all in one transaction and clears the pending
 * state only after the commit.
 */
#include "platform/store/PreferenceStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>

#include "platform/engine/Clock.h"
#include "platform/engine/Log.h"

namespace Engine {
namespace {

// user_version of the file format below. A file with another version is not ours to
// guess at: it is moved aside like a corrupt one.
constexpr int kSchemaVersion = 1;

// The value column has no declared type, so SQLite keeps each value as the integer or
// text it was bound as; that storage class is the key's type.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
    "PRAGMA user_version = 1;"
    "COMMIT;";

// Errors that mean the file's content is bad, as opposed to the file being out of
// reach (permissions, locks, a full disk), which moving it aside would not cure.
bool MeansUnreadable(int rc) {
    // The low byte of an extended result code is its primary code: 267 & 0xff is 11,
    // SQLITE_CORRUPT. The short read is compared in full because its primary code, SQLITE_IOERR,
    // also covers I/O errors that say nothing about the content.
    int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || rc == SQLITE_IOERR_SHORT_READ;
}

// sqlite3_errmsg describes the latest call on the connection, so this has to run before another
// SQLite call replaces the text. Without a handle, only the generic text for the code is
// available.
std::string Describe(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (code " + std::to_string(rc) + ")";
}

// Runs a one-row statement and returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        // Copied here because the column's buffer is gone once the statement is finalized. A NULL
        // column reads as an empty string.
        out = text ? reinterpret_cast<const char*>(text) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        out.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// Unlike QueryText, a statement without a row returns SQLITE_DONE here, which the callers treat as
// a failure. Both queries passed in yield exactly one row. `out` is unchanged unless a row was
// read.
int QueryInt(sqlite3* db, const char* sql, int64_t& out) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        out = sqlite3_column_int64(statement, 0);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// True when `file` is absent, empty, out of reach (SQLite reports those) or starts
// with SQLite's header.
bool LooksLikeDatabase(const std::filesystem::path& file) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec || size == 0) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    // A file of 1 to 15 bytes fails on the count. The sixteenth magic byte is a zero, so the
    // comparison is over raw bytes and not a string compare.
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof kMagic) == 0;
}

// tm_year counts from 1900 and tm_mon from 0, so 100 and 0 print as "200001". The fixed-width
// fields make names with this stamp sort by time.
std::string UtcStamp() {
    std::tm utc = Clock::ToUtc(Clock::Now());
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

// Does not follow symbolic links, so a dangling link still counts as an occupied name. A status
// that cannot be read counts as absent.
bool Exists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found &&
           !ec;
}

// Appends to the whole file name instead of replacing the extension: "prefs.db" becomes
// "prefs.db-wal", the name under which SQLite looks for the log.
std::filesystem::path WithSuffix(const std::filesystem::path& path, const char* suffix) {
    return std::filesystem::path(path.string() + suffix);
}

// Renames the database and its -wal and -shm companions to a free
// "<name>.corrupt-<stamp>[-N]". The log must go too: left behind, SQLite would replay
// its frames into the fresh database. Returns the new name, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string& error) {
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path aside = base;
    // Tries base, then base-2, base-3 and so on. A leftover -wal also makes a name taken, since
    // SQLite would pair that log with the file renamed to it.
    for (int n = 2; Exists(aside) || Exists(WithSuffix(aside, "-wal")); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    // The main file goes first, so a failure here leaves all the files where they were.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        error = "cannot rename it to " + aside.string() + ": " + ec.message();
        return {};
    }
    for (const char* companion : {"-wal", "-shm"}) {
        std::filesystem::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        std::filesystem::rename(from, WithSuffix(aside, companion), ec);
        // The main file has already moved by now. Returning empty keeps Open from creating a new
        // database beside the log that stayed behind.
        if (ec) {
            error = "moved it to " + aside.string() + " but cannot move " + from.string() + ": " + ec.message();
            return {};
        }
    }
    return aside;
}

}  // namespace

void PreferenceStore::StatementDeleter::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

PreferenceStore::PreferenceStore() = default;

PreferenceStore::~PreferenceStore() { Close(); }

PreferenceStore& PreferenceStore::Shared() {
    static PreferenceStore* store = new PreferenceStore();
    return *store;
}

bool PreferenceStore::Open(const std::filesystem::path& dbFile) {
    // Close also empties memory and the pending state, so values from the previous file cannot
    // leak into the next one. Only changes made while no database was open reach the merge below.
    if (IsOpen()) Close();

    if (dbFile.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(dbFile.parent_path(), ec);
        if (ec) {
            Log::Error("PreferenceStore: cannot create the folder of " + dbFile.string() + ": " + ec.message() +
                       "; working in memory only");
            return false;
        }
    }

    std::unordered_map<std::string, Value> loaded;
    OpenResult result = OpenDatabase(dbFile, loaded);
    if (result.outcome == OpenOutcome::Unreadable) {
        // The handle and statements still refer to the bad file. They are released before the
        // rename, and before the second OpenDatabase overwrites mDb.
        CloseDatabase();
        std::string moveError;
        std::filesystem::path aside = MoveAside(dbFile, moveError);
        if (aside.empty()) return OpenInMemory(dbFile, result.reason + ", and " + moveError);
        Log::Warning("PreferenceStore: " + dbFile.string() + " could not be read (" + result.reason +
                     "); moved it to " + aside.string() + " and started a fresh store");
        // The failed attempt may have read some rows before it met the bad part; the fresh store
        // must not start with them.
        loaded.clear();
        // The second result is final: if this one is unreadable too, the store falls back to
        // memory and nothing more is moved.
        result = OpenDatabase(dbFile, loaded);
    }
    if (result.outcome != OpenOutcome::Opened) {
        CloseDatabase();
        return OpenInMemory(dbFile, result.reason);
    }

    // Memory is the file plus the pending changes.
    if (mClearAllPending) loaded.clear();
    // With a=1 and b=2 in the file, a pending a=5 and a pending delete of b, the result is a=5
    // alone. The delete-all flag is applied first because DeleteAll empties mDirty, so the keys in
    // it were changed afterwards. mDirty stays filled, so the next flush writes them.
    for (const std::string& key : mDirty) {
        auto it = mValues.find(key);
        if (it != mValues.end()) {
            loaded.insert_or_assign(key, it->second);
        } else {
            // A dirty key that has no value in memory stands for a deletion.
            loaded.erase(key);
        }
    }
    mValues = std::move(loaded);
    // Set only on success; the fallback paths leave it empty, as Path() promises for a memory-only
    // store.
    mPath = dbFile;
    return true;
}

// Returns false whether or not the rows could be read, because no database stays open either way.
// It expects mDb to be closed already, as ReadRowsOnly borrows that member. If reading fails,
// memory keeps what it held, and pending changes stay pending in both cases.
bool PreferenceStore::OpenInMemory(const std::filesystem::path& dbFile, const std::string& why) {
    std::unordered_map<std::string, Value> loaded;
    if (!ReadRowsOnly(dbFile, loaded)) {
        Log::Error("PreferenceStore: cannot open " + dbFile.string() + ": " + why + "; working in memory only");
        return false;
    }
    Log::Warning("PreferenceStore: " + dbFile.string() + " cannot be written (" + why +
                 "); the save is loaded, but progress cannot be kept");
    if (mClearAllPending) loaded.clear();
    for (const std::string& key : mDirty) {
        auto it = mValues.find(key);
        if (it != mValues.end()) loaded.insert_or_assign(key, it->second);
        else loaded.erase(key);
    }
    mValues = std::move(loaded);
    return false;
}

bool PreferenceStore::ReadRowsOnly(const std::filesystem::path& file, std::unordered_map<std::string, Value>& loaded) {
    std::error_code ec;
    // LooksLikeDatabase also accepts an absent file, so presence has to be checked separately.
    if (!std::filesystem::is_regular_file(file, ec) || !LooksLikeDatabase(file)) return false;
    // immutable: SQLite makes no -wal or -shm beside it, which a read-only folder refuses.
    std::string uri = "file:";
    for (char c : std::filesystem::absolute(file, ec).string()) {
        // These three characters have a meaning of their own in a URI and would cut or alter the
        // path. "a%b" becomes "a%25b"; the buffer holds the three characters and the terminator.
        if (c == '?' || c == '#' || c == '%') {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
            uri += hex;
        } else {
            uri += c;
        }
    }
    uri += "?immutable=1";
    // SQLite can hand back a handle even when opening fails, so the failure branch has to close it
    // too.
    if (sqlite3_open_v2(uri.c_str(), &mDb, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        CloseDatabase();
        return false;
    }
    bool empty = false;
    // An empty database has no preferences table, so LoadRows would fail on it; it counts as
    // readable with no rows.
    bool ok = CheckSchema(empty).outcome == OpenOutcome::Opened && (empty || LoadRows(file, loaded).outcome == OpenOutcome::Opened);
    CloseDatabase();
    return ok;
}

PreferenceStore::OpenResult PreferenceStore::OpenDatabase(const std::filesystem::path& file,
                                                         std::unordered_map<std::string, Value>& loaded) {
    // Chooses what Open does next: Unreadable gets the file moved aside, Failed leaves it in
    // place. Must be called straight after the failing step, while mDb still holds that step's
    // message.
    auto failure = [this](const char* step, int rc) {
        return OpenResult{MeansUnreadable(rc) ? OpenOutcome::Unreadable : OpenOutcome::Failed,
                          std::string(step) + ": " + Describe(mDb, rc)};
    };

    // Judged before SQLite touches the file: on closing a file it cannot read, SQLite
    // deletes the -wal beside it, which belongs with the file when it is moved aside.
    if (!LooksLikeDatabase(file)) return {OpenOutcome::Unreadable, "not an SQLite database"};

    int rc = sqlite3_open_v2(file.c_str(), &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    // From here on, a failing return leaves mDb open, and perhaps some statements prepared. The
    // caller has to run CloseDatabase.
    if (rc != SQLITE_OK) return failure("open", rc);
    // Without extended codes, a short read would arrive as plain SQLITE_IOERR and MeansUnreadable
    // would not recognize it.
    sqlite3_extended_result_codes(mDb, 1);
    sqlite3_busy_timeout(mDb, static_cast<int>(kBusyTimeout.count()));

    // Everything up to the journal mode only reads, so a file found bad is moved aside
    // with the bytes it had.
    std::string check;
    rc = QueryText(mDb, "PRAGMA quick_check", check);
    if (rc != SQLITE_OK) return failure("quick check", rc);
    // Damage is reported as row text while the statement itself succeeds, so the result code alone
    // does not prove the file sound. QueryText keeps the first row only.
    if (check != "ok") {
        // One log line: SQLite's report spans several.
        std::replace(check.begin(), check.end(), '\n', ' ');
        if (check.size() > 200) check = check.substr(0, 200) + "...";
        return {OpenOutcome::Unreadable, "quick check: " + check};
    }

    bool empty = false;
    OpenResult result = CheckSchema(empty);
    if (result.outcome != OpenOutcome::Opened) return result;
    // An empty file has no table to read or to prepare statements against; its statements are
    // prepared at the end, once the schema exists.
    if (!empty) {
        result = LoadRows(file, loaded);
        if (result.outcome != OpenOutcome::Opened) return result;
        // Done before the journal mode is changed because it also tests the table's shape, and a
        // mismatch found here still leaves the file unmodified.
        result = PrepareStatements();
        if (result.outcome != OpenOutcome::Opened) return result;
    }

    std::string mode;
    rc = QueryText(mDb, "PRAGMA journal_mode=WAL", mode);
    if (rc != SQLITE_OK) return failure("journal mode", rc);
    // SQLite answers with the mode actually in effect and may refuse WAL without an error, so the
    // returned text has to be compared.
    if (mode != "wal") {
        Log::Warning("PreferenceStore: " + file.string() + " runs in journal mode \"" + mode +
                     "\" instead of WAL; flushes still commit atomically");
    }
    std::string ignored;
    rc = QueryText(mDb, "PRAGMA synchronous=NORMAL", ignored);
    if (rc != SQLITE_OK) return failure("synchronous", rc);

    if (!empty) return result;
    rc = sqlite3_exec(mDb, kCreateSchema, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        // The message is captured before the ROLLBACK replaces it. sqlite3_exec stops at the first
        // failing statement, which can leave the transaction open.
        OpenResult failed = failure("create schema", rc);
        if (!sqlite3_get_autocommit(mDb)) sqlite3_exec(mDb, "ROLLBACK", nullptr, nullptr, nullptr);
        return failed;
    }
    return PrepareStatements();
}

// Version 1 is accepted at once. Version 0 with no objects is a blank file, reported through
// `empty`. Anything else is Unreadable: version 0 with three tables is some other database, and
// version 2 is a format this code does not know.
PreferenceStore::OpenResult PreferenceStore::CheckSchema(bool& empty) {
    empty = false;
    int64_t version = 0;
    int rc = QueryInt(mDb, "PRAGMA user_version", version);
    if (rc != SQLITE_OK) return {MeansUnreadable(rc) ? OpenOutcome::Unreadable : OpenOutcome::Failed,
                                 "schema version: " + Describe(mDb, rc)};
    if (version == kSchemaVersion) return {OpenOutcome::Opened, {}};

    int64_t objects = 0;
    rc = QueryInt(mDb, "SELECT count(*) FROM sqlite_master", objects);
    if (rc != SQLITE_OK) return {MeansUnreadable(rc) ? OpenOutcome::Unreadable : OpenOutcome::Failed,
                                 "schema: " + Describe(mDb, rc)};
    if (version != 0 || objects != 0) {
        return {OpenOutcome::Unreadable, "schema version " + std::to_string(version) + " with " +
                                             std::to_string(objects) + " objects, expected version " +
                                             std::to_string(kSchemaVersion)};
    }
    // A new file, or one that was never written.
    empty = true;
    return {OpenOutcome::Opened, {}};
}

PreferenceStore::OpenResult PreferenceStore::LoadRows(const std::filesystem::path& file,
                                                     std::unordered_map<std::string, Value>& loaded) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(mDb, "SELECT key, value FROM preferences", -1, &raw, nullptr);
    // Takes ownership before the result is checked, so each return below finalizes the statement.
    // After a failed prepare the pointer is null.
    Statement select(raw);
    if (rc != SQLITE_OK) {
        // Right version, wrong tables or columns.
        bool wrongShape = (rc & 0xff) == SQLITE_ERROR || MeansUnreadable(rc);
        return {wrongShape ? OpenOutcome::Unreadable : OpenOutcome::Failed, "read: " + Describe(mDb, rc)};
    }
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select.get(), 0);
        if (!keyText) continue;
        // The length comes from SQLite and not from a terminator, so a key with an embedded zero
        // byte is kept whole.
        std::string key(reinterpret_cast<const char*>(keyText),
                        static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
        switch (sqlite3_column_type(select.get(), 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 value = sqlite3_column_int64(select.get(), 1);
                // 2147483648, one more than an int can hold, is skipped with a warning instead of
                // wrapping to a negative value. The key is moved from only when the row is stored,
                // so the warning below can still print it.
                if (value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
                    loaded.insert_or_assign(std::move(key), static_cast<int>(value));
                    // Goes on to the next row, while a break leaves only the switch and reaches
                    // the warning.
                    continue;
                }
                break;
            }
            case SQLITE_TEXT: {
                const unsigned char* text = sqlite3_column_text(select.get(), 1);
                loaded.insert_or_assign(std::move(key),
                                        std::string(reinterpret_cast<const char*>(text),
                                                    static_cast<size_t>(sqlite3_column_bytes(select.get(), 1))));
                continue;
            }
            default:
                break;
        }
        // Never written by this store; left in the file untouched until the key is written.
        Log::Warning("PreferenceStore: key \"" + key + "\" in " + file.string() +
                     " holds neither a 32-bit integer nor text; ignored");
    }
    // The loop also ends on an error, possibly with part of the rows already in `loaded`; only
    // SQLITE_DONE means that all were read.
    if (rc != SQLITE_DONE) {
        return {MeansUnreadable(rc) ? OpenOutcome::Unreadable : OpenOutcome::Failed, "read: " + Describe(mDb, rc)};
    }
    return {OpenOutcome::Opened, {}};
}

PreferenceStore::OpenResult PreferenceStore::PrepareStatements() {
    struct Entry {
        Statement* statement;
        const char* sql;
    };
    // BEGIN IMMEDIATE takes the write lock up front, so a competing process makes a flush fail at
    // its first step and not halfway through the keys.
    const Entry entries[] = {
        {&mBegin, "BEGIN IMMEDIATE"},
        {&mCommit, "COMMIT"},
        {&mRollback, "ROLLBACK"},
        {&mUpsert, "INSERT INTO preferences (key, value) VALUES (?1, ?2) "
                   "ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&mDelete, "DELETE FROM preferences WHERE key = ?1"},
        {&mDeleteAll, "DELETE FROM preferences"},
    };
    for (const Entry& entry : entries) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(mDb, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        entry.statement->reset(raw);
        if (rc != SQLITE_OK) {
            // A table without the key constraint, say: not our schema.
            bool wrongShape = (rc & 0xff) == SQLITE_ERROR || MeansUnreadable(rc);
            return {wrongShape ? OpenOutcome::Unreadable : OpenOutcome::Failed,
                    std::string("prepare \"") + entry.sql + "\": " + Describe(mDb, rc)};
        }
    }
    return {OpenOutcome::Opened, {}};
}

// Statements are finalized before the connection closes; sqlite3_close_v2 would otherwise keep the
// connection, and the file, open until the last one is gone. Calling this with nothing open does
// nothing.
void PreferenceStore::CloseDatabase() {
    for (Statement* statement : {&mBegin, &mCommit, &mRollback, &mUpsert, &mDelete, &mDeleteAll}) {
        statement->reset();
    }
    if (mDb) sqlite3_close_v2(mDb);
    mDb = nullptr;
}

void PreferenceStore::Close() {
    if (mDb) {
        // A pending DeleteAll counts as one change, however many rows it removes.
        size_t pending = mDirty.size() + (mClearAllPending ? 1 : 0);
        // The flush needs the connection and its prepared statements, so it comes before
        // CloseDatabase. The file-written listener is kept, so it also serves a store opened
        // later.
        if (!Flush()) {
            Log::Error("PreferenceStore: closing " + mPath.string() + " loses " + std::to_string(pending) +
                       " unsaved changes");
        }
        CloseDatabase();
    }
    mValues.clear();
    mDirty.clear();
    mClearAllPending = false;
    mWarnedKeys.clear();
    mPath.clear();
}

PreferenceStore::ValueType PreferenceStore::TypeOf(const std::string& key) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return ValueType::Missing;
    return std::holds_alternative<int>(it->second) ? ValueType::Int : ValueType::String;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    // No conversion takes place: a key holding the string "12" yields the default, not 12.
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    WarnTypeMismatch(key, "an integer");
    return defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = mValues.find(key);
    if (it == mValues.end()) return defaultValue;
    if (const std::string* value = std::get_if<std::string>(&it->second)) return *value;
    WarnTypeMismatch(key, "a string");
    return defaultValue;
}

void PreferenceStore::WarnTypeMismatch(const std::string& key, const char* expected) const {
    // insert reports false for a key already warned about. The set is mutable so that the const
    // getters can record the warning.
    if (!mWarnedKeys.insert(key).second) return;
    Log::Warning("PreferenceStore: key \"" + key + "\" holds " +
                 (TypeOf(key) == ValueType::Int ? "an integer" : "a string") + ", not " + expected +
                 "; reading the default");
}

// Records only the key. The value is looked up at flush time, so ten sets of one key cost one row
// write.
void PreferenceStore::MarkChanged(const std::string& key) {
    mDirty.insert(key);
    mWarnedKeys.erase(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        const int* current = std::get_if<int>(&it->second);
        // Setting an equal value leaves the key clean, so it causes no write. If the key holds the
        // string "5", get_if gives null and setting the integer 5 still counts as a change.
        if (current && *current == value) return;
        it->second = value;
    } else {
        mValues.emplace(key, value);
    }
    MarkChanged(key);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    auto it = mValues.find(key);
    if (it != mValues.end()) {
        const std::string* current = std::get_if<std::string>(&it->second);
        if (current && *current == value) return;
        it->second = value;
    } else {
        mValues.emplace(key, value);
    }
    MarkChanged(key);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    // Marked even when absent from memory: the file may hold a row that loading ignored.
    mValues.erase(key);
    MarkChanged(key);
}

// The flag replaces the earlier per-key marks. Set a, DeleteAll, set b leaves b dirty plus the
// flag, and the flush empties the table and then writes b.
void PreferenceStore::DeleteAll() {
    mValues.clear();
    mDirty.clear();
    mWarnedKeys.clear();
    mClearAllPending = true;
}

std::vector<std::string> PreferenceStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(mValues.size());
    for (const auto& entry : mValues) keys.push_back(entry.first);
    std::sort(keys.begin(), keys.end());
    return keys;
}

bool PreferenceStore::Flush() {
    if (!HasPendingChanges() || !mDb) return true;
    if (!WritePending()) return false;
    // Cleared only after the commit, so a failed flush loses no marks. The listener runs last, and
    // a value it sets is pending for the next flush.
    mDirty.clear();
    mClearAllPending = false;
    if (mFileWritten) mFileWritten();
    return true;
}

bool PreferenceStore::WritePending() {
    std::string error;
    // Steps a statement to completion and makes it reusable; keeps the error text,
    // which a later ROLLBACK would replace.
    auto run = [this, &error](sqlite3_stmt* statement) {
        int rc = sqlite3_step(statement);
        if (rc != SQLITE_DONE) error = Describe(mDb, rc);
        // Reset after a failure too: a statement must be reset before it can be bound again for
        // the next key or a later flush.
        sqlite3_reset(statement);
        // Drops the SQLITE_STATIC pointers into the key and value, which may be changed or freed
        // before the statement is used again.
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };
    auto fail = [&](const std::string& step) {
        // Autocommit is on when BEGIN failed or when SQLite has already rolled back by itself; a
        // ROLLBACK would then be an error and overwrite the saved text.
        if (!sqlite3_get_autocommit(mDb)) run(mRollback.get());
        Log::Error("PreferenceStore: flush of " + std::to_string(mDirty.size() + (mClearAllPending ? 1 : 0)) +
                   " changes to " + mPath.string() + " failed at " + step + ": " + error +
                   "; they stay pending");
        return false;
    };

    if (!run(mBegin.get())) return fail("begin");
    // Has to come before the loop, or it would remove the rows the loop writes.
    if (mClearAllPending && !run(mDeleteAll.get())) return fail("delete all");
    for (const std::string& key : mDirty) {
        auto it = mValues.find(key);
        // A dirty key with no value in memory was deleted. Only the upsert has a second parameter
        // to bind.
        sqlite3_stmt* statement = it != mValues.end() ? mUpsert.get() : mDelete.get();
        // SQLITE_STATIC: the key and value outlive the step.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != mValues.end()) {
            if (const int* value = std::get_if<int>(&it->second)) {
                sqlite3_bind_int(statement, 2, *value);
            } else {
                const std::string& text = std::get<std::string>(it->second);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (!run(statement)) return fail("key \"" + key + "\"");
    }
    // A commit can fail with the transaction still open, for example on a lock; fail() then rolls
    // it back.
    if (!run(mCommit.get())) return fail("commit");
    return true;
}

}  // namespace Engine
