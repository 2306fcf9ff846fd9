// The game's persistent store of stored keys: one SQLite database file, every set a durable transaction.
#pragma once

#include "platform/storage/KeyValueStore.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The keys live in the table prefs(key, type, value): ints as integers, floats as the integer holding
// their 32 bits (so every float, -0 and NaN included, reads back bit for bit), strings as text.
// The file is in WAL mode with synchronous=FULL, so a set that has returned survives a crash of the
// process or the machine, and a reader is never blocked by another process holding the write lock.
//
// Nothing here throws or crashes on a bad file:
// - a file that is not a database, fails its quick check or holds a prefs table of another shape, or a
//   folder of that name, is renamed <file>.corrupt-<local time>, logged in one line, and the store
//   starts empty;
// - a row of a type this store does not write (a blob, NULL, a number past 32 bits) reads as absent;
// - a file that cannot be opened or written (locked past the busy timeout, read-only, missing folder)
//   is logged once; values set meanwhile are kept in memory, read back from there, and written with
//   the next set that reaches the file (or at destruction), so the game goes on with what it set.
class SqliteStore final : public KeyValueStore {
public:
    // How long one operation waits for another process's lock before the store falls back to memory.
    static constexpr std::chrono::milliseconds kDefaultBusyTimeout{500};
    // The file's name in the data folder.
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens or creates the database `file`, checking it and moving it aside when it is damaged.
    explicit SqliteStore(std::filesystem::path file,
                         std::chrono::milliseconds busyTimeout = kDefaultBusyTimeout);
    // The game's store: kFileName in the data folder.
    static std::unique_ptr<SqliteStore> OpenInDataFolder();
    // Writes what is still held in memory, logging what could not be written.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // The value under `key`: the one held in memory if its write is pending, else the file's.
    std::optional<PrefValue> Get(std::string_view key) override;
    // Commits `value` (and any pending values) in one transaction before returning; on failure keeps
    // them in memory.
    void Set(std::string_view key, PrefValue value) override;

private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;
    enum class Outcome { Ready, Corrupt, Failed };

    Outcome Open();
    void Close();
    bool EnsureReady();
    Outcome Connect();
    Outcome Setup();
    Outcome Check();
    Outcome Classify() const;
    bool Exec(const char* sql);
    bool Prepare(Statement& statement, const char* sql);
    bool Run(sqlite3_stmt* statement);
    void RollBack();
    bool MoveAside();
    bool Flush();
    bool WriteOne(const std::string& key, const PrefValue& value);
    void ReportFailure(const char* doing);

    std::filesystem::path file_;
    std::chrono::milliseconds busyTimeout_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
    Statement select_, upsert_, begin_, commit_, rollback_;
    bool ready_ = false;
    bool failing_ = false;   // a failure has been logged and nothing has worked since
    std::string lastError_;  // what the last failed operation said
    std::map<std::string, PrefValue, std::less<>> pending_;
};

}  // namespace engine
