/*
 * Stores typed values in one SQLite table, with a map of pending values in front of it. Set puts
 * its value in the map, and Flush writes the whole map in one transaction, clearing it only after
 * the commit; Get looks in the map first, then in the table. Work on the file starts with
 * EnsureReady, which opens, checks and prepares it when needed and moves a corrupt one aside.
 * Failed steps leave their text in lastError_ for ReportFailure to log.
 */
#include "platform/storage/SqliteStore.h"

#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"

#include <sqlite3.h>

#include <bit>
#include <ctime>
#include <system_error>
#include <type_traits>

namespace engine {
namespace {

namespace fs = std::filesystem;

// The type column holds the index of the value's alternative in PrefValue.
constexpr int kIntType = 0;
constexpr int kFloatType = 1;
constexpr int kStringType = 2;
// The tags are stored in the file, so reordering PrefValue's alternatives would misread existing
// rows; this stops such a build.
static_assert(std::is_same_v<std::variant_alternative_t<kIntType, PrefValue>, int32_t> &&
              std::is_same_v<std::variant_alternative_t<kFloatType, PrefValue>, float> &&
              std::is_same_v<std::variant_alternative_t<kStringType, PrefValue>, std::string>);

std::string LocalTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// A name next to `file` for its damaged copy that no earlier copy holds.
fs::path AsideName(const fs::path& file) {
    const std::string base = file.string() + ".corrupt-" + LocalTimeStamp();
    fs::path name = base;
    // A second damaged copy within the same second gets the ending -2, a third -3.
    for (int n = 2; fs::exists(name); ++n) name = base + "-" + std::to_string(n);
    return name;
}

fs::path WithSuffix(const fs::path& file, const char* suffix) {
    return file.string() + suffix;
}

// A row this store did not write (another type tag, a blob, NULL, a number past 32 bits) reads as absent.
std::optional<PrefValue> Decode(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return {};
    // The type is taken before column_int64, because SQLite leaves column_type undefined once a
    // value has been converted.
    const int column = sqlite3_column_type(row, 1);
    const sqlite3_int64 number = sqlite3_column_int64(row, 1);
    // The range is tested before the narrowing casts below: 2147483648 reads as absent instead of
    // wrapping to a negative number.
    const bool int32 = column == SQLITE_INTEGER && number >= INT32_MIN && number <= INT32_MAX;
    switch (sqlite3_column_int64(row, 0)) {
        case kIntType:
            if (!int32) return {};
            return static_cast<int32_t>(number);
        case kFloatType:
            if (!int32) return {};
            // The integer is the float's bit pattern, not its value: 1.0f is stored as 1065353216.
            return std::bit_cast<float>(static_cast<int32_t>(number));
        case kStringType: {
            if (column != SQLITE_TEXT) return {};
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            // The explicit length keeps zero bytes inside the string, where a plain C string would
            // end at the first.
            return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(row, 1)));
        }
        default:
            return {};
    }
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text during the call, so the view need not outlive
    // it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindValue(sqlite3_stmt* statement, const PrefValue& value) {
    sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
    if (const auto* number = std::get_if<int32_t>(&value)) sqlite3_bind_int(statement, 3, *number);
    if (const auto* number = std::get_if<float>(&value))
        sqlite3_bind_int(statement, 3, std::bit_cast<int32_t>(*number));
    if (const auto* text = std::get_if<std::string>(&value)) BindText(statement, 3, *text);
}

}  // namespace

// The statements are declared after db_, so at destruction they are finalized before the
// connection closes.
void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(fs::path file, std::chrono::milliseconds busyTimeout)
    : file_(std::move(file)), busyTimeout_(busyTimeout) {
    // A failure is not final: ready_ stays false, and the next operation that needs the file tries
    // again.
    if (!EnsureReady()) ReportFailure("open");
}

std::unique_ptr<SqliteStore> SqliteStore::OpenInDataFolder() {
    return std::make_unique<SqliteStore>(DataFolder::Path() / kFileName);
}

SqliteStore::~SqliteStore() {
    if (Flush()) return;
    Log::Error("stored keys: could not write " + std::to_string(pending_.size()) + " value(s) to " +
               file_.string() + "; they are lost");
}

std::optional<PrefValue> SqliteStore::Get(std::string_view key) {
    // A pending value wins, since the table may still hold an older one for the same key.
    if (const auto found = pending_.find(key); found != pending_.end()) return found->second;
    if (!EnsureReady()) {
        ReportFailure("read");
        return {};
    }
    sqlite3_stmt* select = select_.get();
    BindText(select, 1, key);
    std::optional<PrefValue> value;
    const int result = sqlite3_step(select);
    if (result == SQLITE_ROW) value = Decode(select);
    if (result != SQLITE_ROW && result != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_.get());
        ReportFailure("read");
    }
    // The reset ends the read and frees the statement for the next key. It must follow Decode,
    // whose text pointer is valid only until then.
    sqlite3_reset(select);
    return value;
}

void SqliteStore::Set(std::string_view key, PrefValue value) {
    pending_.insert_or_assign(std::string(key), std::move(value));
    // The result can be ignored: on failure Flush has reported it and the value is still in
    // pending_.
    Flush();
}

SqliteStore::Outcome SqliteStore::Open() {
    // A folder where the file should be is never going to work: it is moved aside like a damaged file.
    if (std::error_code error; fs::is_directory(file_, error)) {
        lastError_ = "it is a folder";
        return Outcome::Corrupt;
    }
    sqlite3* db = nullptr;
    const int result =
        sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite may return a connection even when opening fails, so it is owned before the result is
    // checked. The error text belongs to it and is copied before the reset.
    db_.reset(db);
    if (result != SQLITE_OK) {
        lastError_ = db ? sqlite3_errmsg(db) : sqlite3_errstr(result);
        db_.reset();
        return Outcome::Failed;
    }
    sqlite3_busy_timeout(db, static_cast<int>(busyTimeout_.count()));
    return Outcome::Ready;
}

void SqliteStore::Close() {
    for (Statement* statement : {&select_, &upsert_, &begin_, &commit_, &rollback_}) statement->reset();
    db_.reset();
    ready_ = false;
}

bool SqliteStore::EnsureReady() {
    if (ready_) return true;
    Outcome outcome = Connect();
    // One retry only: with the damaged file out of the way, the second Connect creates an empty
    // one. If that fails too, the store stays not ready until the next call.
    if (outcome == Outcome::Corrupt) outcome = MoveAside() ? Connect() : Outcome::Failed;
    ready_ = outcome == Outcome::Ready;
    return ready_;
}

// A connection left open by an earlier failed Setup is reused, so a retry repeats only the check
// and the preparation.
SqliteStore::Outcome SqliteStore::Connect() {
    if (!db_)
        if (const Outcome opened = Open(); opened != Outcome::Ready) return opened;
    return Setup();
}

SqliteStore::Outcome SqliteStore::Setup() {
    if (const Outcome checked = Check(); checked != Outcome::Ready) return checked;
    // WAL lets reads go on while another process holds the write lock; FULL syncs at every commit.
    const bool ready =
        Exec("PRAGMA journal_mode=WAL") && Exec("PRAGMA synchronous=FULL") &&
        Exec(
            "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
            "value)") &&
        Prepare(select_, "SELECT type, value FROM prefs WHERE key = ?1") &&
        Prepare(upsert_,
                "INSERT INTO prefs(key, type, value) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value") &&
        Prepare(begin_, "BEGIN IMMEDIATE") && Prepare(commit_, "COMMIT") && Prepare(rollback_, "ROLLBACK");
    if (ready) return Outcome::Ready;
    // A plain error here is the file's own doing (a prefs table of another shape, an index of that
    // name): no retry will mend it. A busy, read-only or failing disk may come right later.
    return (sqlite3_errcode(db_.get()) & 0xff) == SQLITE_ERROR ? Outcome::Corrupt : Classify();
}

SqliteStore::Outcome SqliteStore::Check() {
    Statement check;
    if (!Prepare(check, "PRAGMA quick_check")) return Classify();
    std::string verdict;
    int result;
    // quick_check returns the row "ok" or rows describing problems. The first is kept, but
    // stepping goes on to the end so that a late read error is noticed.
    while ((result = sqlite3_step(check.get())) == SQLITE_ROW)
        if (verdict.empty()) verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (result != SQLITE_DONE) {
        lastError_ = sqlite3_errmsg(db_.get());
        return Classify();
    }
    if (verdict == "ok") return Outcome::Ready;
    // Only the first line is kept; without a newline, find returns npos and substr keeps it all.
    lastError_ = "quick check: " + verdict.substr(0, verdict.find('\n'));
    return Outcome::Corrupt;
}

// Corrupt leads to the file being renamed, so a lock or an I/O error must come out as Failed,
// which leaves it in place. The mask reduces an extended error code to its primary one.
SqliteStore::Outcome SqliteStore::Classify() const {
    const int code = sqlite3_errcode(db_.get()) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Outcome::Corrupt : Outcome::Failed;
}

bool SqliteStore::Exec(const char* sql) {
    char* message = nullptr;
    const int result = sqlite3_exec(db_.get(), sql, nullptr, nullptr, &message);
    if (result != SQLITE_OK) lastError_ = message ? message : sqlite3_errstr(result);
    // SQLite allocated the message, so it is freed here, after the copy; freeing null does
    // nothing.
    sqlite3_free(message);
    return result == SQLITE_OK;
}

bool SqliteStore::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* prepared = nullptr;
    const int result = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
    statement.reset(prepared);
    if (result != SQLITE_OK) lastError_ = sqlite3_errmsg(db_.get());
    return result == SQLITE_OK;
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
    const int result = sqlite3_step(statement);
    const bool ran = result == SQLITE_DONE || result == SQLITE_ROW;
    if (!ran) lastError_ = sqlite3_errmsg(db_.get());
    // Reset after a failure as well, so the statement can be bound and run again.
    sqlite3_reset(statement);
    return ran;
}

void SqliteStore::RollBack() {
    // Autocommit is on when no transaction is open: BEGIN failed, or SQLite already rolled back by
    // itself. ready_ is tested first because without it there may be no connection to ask.
    if (!ready_ || sqlite3_get_autocommit(db_.get())) return;
    sqlite3_step(rollback_.get());
    sqlite3_reset(rollback_.get());
}

bool SqliteStore::MoveAside() {
    const std::string reason = lastError_;
    // Closing first keeps the old connection from going on with the renamed file, and makes the
    // next Connect open a new one.
    Close();
    const fs::path aside = AsideName(file_);
    std::error_code error;
    fs::rename(file_, aside, error);
    if (error) {
        lastError_ = reason + "; cannot move it aside: " + error.message();
        return false;
    }
    // The journals belong to the damaged copy; left in place, the fresh file would replay them.
    for (const char* journal : {"-wal", "-journal"})
        fs::rename(WithSuffix(file_, journal), WithSuffix(aside, journal), error);
    // The -shm file is only an index that SQLite rebuilds from the WAL, so it is not worth
    // keeping.
    fs::remove(WithSuffix(file_, "-shm"), error);
    Log::Error("stored keys: " + file_.string() + " is damaged (" + reason + "); moved it to " +
               aside.string() + " and starting with no stored keys");
    return true;
}

bool SqliteStore::Flush() {
    if (pending_.empty()) return true;
    // BEGIN IMMEDIATE takes the write lock at once, so any wait for another process comes before
    // the first row is written.
    bool written = EnsureReady() && Run(begin_.get());
    for (auto entry = pending_.begin(); written && entry != pending_.end(); ++entry)
        written = WriteOne(entry->first, entry->second);
    // One failed row drops the whole transaction while pending_ stays whole. Three values held
    // back and one newly set are thus four writes in the next attempt.
    if (!written || !Run(commit_.get())) {
        RollBack();
        ReportFailure("write");
        return false;
    }
    if (failing_)
        Log::Warning("stored keys: " + file_.string() + " works again; the values kept in memory are stored");
    failing_ = false;
    pending_.clear();
    return true;
}

// Each call binds all three parameters, so nothing remains from the previous row, although
// bindings survive a reset.
bool SqliteStore::WriteOne(const std::string& key, const PrefValue& value) {
    sqlite3_stmt* upsert = upsert_.get();
    BindText(upsert, 1, key);
    BindValue(upsert, value);
    return Run(upsert);
}

void SqliteStore::ReportFailure(const char* doing) {
    // Later failures stay quiet until Flush commits something and clears failing_; a successful
    // read does not clear it.
    if (failing_) return;
    failing_ = true;
    Log::Error("stored keys: cannot " + std::string(doing) + " " + file_.string() + " (" + lastError_ +
               "); values set are kept in memory and written when the file works again");
}

}  // namespace engine
