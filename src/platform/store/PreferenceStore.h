#pragma once
// The device's persistent key-value store: 32-bit signed integers and strings by key.
//
// Every value lives in memory (reads never touch the disk) and is persisted in an
// SQLite database file. Writes change memory and mark the key pending; Flush() commits
// every pending key in one transaction, so after a crash the file holds the state of
// some flush, never half of one.
//
// Durability: the database runs in WAL mode with synchronous=NORMAL. A flushed value
// is in the write-ahead log, handed to the operating system, when Flush() returns: it
// survives the process being killed (SIGKILL, the OS reclaiming the app). Only a power
// loss or kernel crash can take back the last flushes, and even then the file stays
// consistent. FULL would add an fsync per flush for that case alone.
//
// A file that is not a readable store (not SQLite, corrupt, another schema) is moved
// aside to "<name>.corrupt-<UTC YYYYMMDD-HHMMSS>" (with "-2", "-3"... when taken) and a
// fresh store is started, with a warning naming both paths. A file that cannot be
// reached (permissions, locked by another process, a directory in the way) is left
// alone: Open() fails with an error and the store keeps working in memory only. A store
// that can be read but not written (a read-only data folder) is loaded into memory with
// one warning that progress cannot be kept; Open() fails and Flush() writes nothing.
//
// Main thread only; nothing is locked.
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace Engine {

class PreferenceStore {
public:
    enum class ValueType { Missing, Int, String };

    // Memory-only until Open().
    PreferenceStore();
    // Close(): pending changes are flushed first.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    // The store the game uses. It is never destroyed (so it cannot outlive the log at
    // exit): the application flushes it when paused and calls Close() when quitting.
    static PreferenceStore& Shared();

    // Opens (or creates, with its parent folders) `dbFile` and loads every key into
    // memory. An open store is closed first. Changes made while memory-only stay
    // pending and win over the file's values, so the next Flush() writes them.
    // Returns false, with an error logged, when no database could be opened; the store
    // then stays memory-only. A recovered (moved-aside) file still returns true.
    bool Open(const std::filesystem::path& dbFile);
    // Flushes, closes the file and empties memory: the store is memory-only and empty.
    // Changes a failed flush could not write are lost, and an error says how many.
    void Close();
    bool IsOpen() const { return mDb != nullptr; }
    // The open database file; empty when memory-only.
    std::filesystem::path Path() const { return mPath; }

    bool HasKey(const std::string& key) const { return mValues.find(key) != mValues.end(); }
    ValueType TypeOf(const std::string& key) const;
    // `defaultValue` when the key is absent, or holds the other type (then with a
    // warning naming the key, once per key until it is written again).
    int GetInt(const std::string& key, int defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // A key holds one value: setting an int replaces a string and the other way round.
    void SetInt(const std::string& key, int value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();
    // Every key, sorted (the automation script's dump).
    std::vector<std::string> Keys() const;

    // Commits every key set or deleted since the last successful flush in one
    // transaction. True when done or when there was nothing to do. On failure logs an
    // error, rolls back and keeps the changes pending so a later flush retries.
    // Memory-only, it writes nothing and returns true: the changes wait for Open().
    bool Flush();
    bool HasPendingChanges() const { return mClearAllPending || !mDirty.empty(); }

    // Called after every flush that wrote to the file (not after one with nothing to
    // write, nor after a failed one): a host whose files live in memory until it copies them out (a browser's
    // persistent storage) copies them then. Empty: nothing is called.
    void SetFileWrittenListener(std::function<void()> listener) { mFileWritten = std::move(listener); }

    // How long a flush or open waits for another process holding the file's lock.
    static constexpr std::chrono::milliseconds kBusyTimeout{100};

private:
    using Value = std::variant<int, std::string>;
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class OpenOutcome { Opened, Unreadable, Failed };
    struct OpenResult {
        OpenOutcome outcome;
        std::string reason;
    };

    OpenResult OpenDatabase(const std::filesystem::path& file, std::unordered_map<std::string, Value>& loaded);
    OpenResult CheckSchema(bool& empty);
    OpenResult LoadRows(const std::filesystem::path& file, std::unordered_map<std::string, Value>& loaded);
    // The rows of a store that cannot be opened for writing (a read-only folder or file),
    // read without touching it; false when it cannot be read either.
    bool ReadRowsOnly(const std::filesystem::path& file, std::unordered_map<std::string, Value>& loaded);
    // Open's way out when the file cannot be written: its rows, if readable, in memory.
    bool OpenInMemory(const std::filesystem::path& dbFile, const std::string& why);
    OpenResult PrepareStatements();
    void CloseDatabase();
    bool WritePending();
    void WarnTypeMismatch(const std::string& key, const char* expected) const;
    void MarkChanged(const std::string& key);

    std::unordered_map<std::string, Value> mValues;
    // Keys changed since the last flush, written in key order.
    std::set<std::string> mDirty;
    // DeleteAll() since the last flush: the flush empties the table first.
    bool mClearAllPending = false;
    std::function<void()> mFileWritten;
    mutable std::unordered_set<std::string> mWarnedKeys;

    std::filesystem::path mPath;
    sqlite3* mDb = nullptr;
    Statement mBegin, mCommit, mRollback, mUpsert, mDelete, mDeleteAll;
};

}  // namespace Engine
