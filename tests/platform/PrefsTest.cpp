// Stored keys: typed values read back from the SQLite file, damaged and locked files, and kills mid-set.
#include "platform/log/Log.h"
#include "platform/storage/MemoryStore.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace engine;
using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// Same type and, for floats, the same bits: -0 differs from 0 and a NaN equals itself.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // An int 1 and a float 1.0 are different values here. The check also makes sure that `b` holds
    // a float when `a` does, so std::get below cannot throw.
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a))
        return std::bit_cast<uint32_t>(*f) == std::bit_cast<uint32_t>(std::get<float>(b));
    return a == b;
}

// Whether `store` holds exactly `expected` under `key`.
bool ReadsAs(KeyValueStore& store, std::string_view key, const PrefValue& expected) {
    const std::optional<PrefValue> value = store.Get(key);
    return value && SameValue(*value, expected);
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    // Opening for reading as well as writing keeps the file's other bytes; opening for writing
    // alone would empty it first.
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder per test, with what the store logs collected.
class PrefsTest : public ::testing::Test {
protected:
    fs::path folder = MakeFolder();
    fs::path file = folder / SqliteStore::kFileName;
    std::vector<std::string> logged;
    Log::Sink previousSink =
        Log::SetSink([this](Log::Level, std::string_view line) { logged.emplace_back(line); });

    ~PrefsTest() override {
        // The order matters: the store is let go while this fixture's sink and folder still exist.
        // After that the sink, which captures `this`, is replaced, and the folder is removed last.
        PlayerPrefs::Use(nullptr);
        Log::SetSink(std::move(previousSink));
        fs::remove_all(folder);
    }

    static fs::path MakeFolder() {
        std::string pattern = (fs::temp_directory_path() / "tarrow-prefs-XXXXXX").string();
        // mkdtemp writes the chosen letters over the X's in place, so it needs the string's own
        // writable buffer.
        return ::mkdtemp(pattern.data());
    }
    // The short wait keeps the lock tests quick, since there the store has to give up on a lock
    // that is not released.
    std::unique_ptr<SqliteStore> Open() { return std::make_unique<SqliteStore>(file, 50ms); }
    // Files next to the database whose names say they hold a damaged copy.
    std::vector<fs::path> AsideCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-"))
                copies.push_back(entry.path());
        return copies;
    }
    bool LoggedLineWith(const std::string& text) const {
        for (const std::string& line : logged)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_F(PrefsTest, EveryValueReadsBackExactlyAfterReopening) {
    // Picked for what a careless conversion would lose: the ends of the int range, the sign of
    // zero, a NaN's payload, a text with a NUL inside (hence its explicit length 3), and keys that
    // would break SQL if pasted into a statement.
    const std::vector<std::pair<std::string, PrefValue>> cases = {
        {"Coin", int32_t{1250}},
        {"Level12", int32_t{0}},
        {"negative", int32_t{-7}},
        {"lowest", std::numeric_limits<int32_t>::min()},
        {"highest", std::numeric_limits<int32_t>::max()},
        {"MUSIC_VOLUME", 0.1f},
        {"negative zero", -0.0f},
        {"smallest subnormal", std::numeric_limits<float>::denorm_min()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan with payload", std::bit_cast<float>(uint32_t{0x7fc12345})},
        {"TimeStartVideo", std::string("638412345678901234")},
        {"empty string", std::string()},
        {"long string", std::string(200000, 'x') + "end"},
        {"unicode", std::string("héllo мир 世界 🎯")},
        {"embedded nul", std::string("a\0b", 3)},
        {"x'); DROP TABLE prefs;--", std::string("x'); DROP TABLE prefs;--")},
        {"quotes \" ' ` and ?1 :name", int32_t{5}},
        {"ключ 🎯", 2.5f},
        {"", int32_t{9}},
    };
    {
        // The store is closed at the end of this block, so the reads below come from the file and
        // not from anything it held in memory.
        auto store = Open();
        for (const auto& [key, value] : cases) store->Set(key, value);
    }
    auto store = Open();
    for (const auto& [key, value] : cases) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(ReadsAs(*store, key, value));
    }
    EXPECT_TRUE(logged.empty());
}

TEST_F(PrefsTest, AbsentKeysGiveTheDefaultAndAPresentZeroIsStillPresent) {
    PlayerPrefs::Use(Open());
    EXPECT_EQ(PlayerPrefs::GetInt("Coin"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Level2", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("MUSIC_VOLUME", 0.4f), 0.4f);
    EXPECT_EQ(PlayerPrefs::GetString("TimeStartVideo"), "");
    EXPECT_EQ(PlayerPrefs::GetString("LINK_ADS_101", "none"), "none");
    EXPECT_FALSE(PlayerPrefs::HasKey("Level2"));

    PlayerPrefs::SetInt("Level2", 0);
    PlayerPrefs::SetString("FILENAME_IMG_ADS_101", "");
    // The argument is built first, so the new store opens while the old one is still in use; what
    // was set before must already be readable from the file.
    PlayerPrefs::Use(Open());
    EXPECT_TRUE(PlayerPrefs::HasKey("Level2"));
    // With a default of -1, a stored 0 can be told from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("Level2", -1), 0);
    EXPECT_TRUE(PlayerPrefs::HasKey("FILENAME_IMG_ADS_101"));
    EXPECT_EQ(PlayerPrefs::GetString("FILENAME_IMG_ADS_101", "none"), "");
}

TEST_F(PrefsTest, AGetterOfAnotherTypeAnswersWithItsDefault) {
    PlayerPrefs::SetInt("int", 3);
    PlayerPrefs::SetFloat("float", 3.5f);
    PlayerPrefs::SetString("string", "3");
    struct Case {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row asks one key for the three types. Nothing is converted: 3.5 asked for as an int
    // gives -1, not 3, and the text "3" does not become a number.
    for (const Case& c :
         {Case{"int", 3, -1.0f, "-"}, Case{"float", -1, 3.5f, "-"}, Case{"string", -1, -1.0f, "3"}}) {
        SCOPED_TRACE(c.key);
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
        EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.0f), c.asFloat);
        EXPECT_EQ(PlayerPrefs::GetString(c.key, "-"), c.asString);
    }
}

TEST_F(PrefsTest, ASetOfAnotherTypeReplacesTheKeyInTheFile) {
    PlayerPrefs::Use(Open());
    PlayerPrefs::SetInt("key", 1);
    PlayerPrefs::SetFloat("key", 2.0f);
    PlayerPrefs::Use(Open());
    // The key is present but now holds a float, so the int getter falls back to -1 and does not
    // find the old 1.
    EXPECT_EQ(PlayerPrefs::GetInt("key", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("key"), 2.0f);
}

// Ways a file goes bad: not a database at all, cut short, or with a damaged table or index page.
TEST_F(PrefsTest, ADamagedFileIsMovedAsideWithOneLineAndTheStoreStartsEmpty) {
    // The page cases overwrite 4096 bytes at offsets 4096 and 8192, the second and third page, and
    // leave the file's header intact. Such a file still looks like a database at first sight, so
    // checking the header would not be enough.
    const std::vector<std::pair<std::string, std::function<void()>>> damages = {
        {"garbage",
         [&] { std::ofstream(file, std::ios::binary) << std::string(5000, '\x9c') << "not sqlite"; }},
        {"truncated", [&] { fs::resize_file(file, 200); }},
        {"table page", [&] { Overwrite(file, 4096, std::string(4096, '\xff')); }},
        {"index page", [&] { Overwrite(file, 2 * 4096, std::string(4096, '\xff')); }},
    };
    for (const auto& [name, damage] : damages) {
        SCOPED_TRACE(name);
        // Starts each case from an empty folder, so that the one copy counted below belongs to
        // this damage.
        fs::remove_all(folder);
        fs::create_directory(folder);
        {
            auto store = Open();
            // Three hundred keys give the table and its index real content before they are
            // damaged.
            for (int i = 0; i < 300; ++i) store->Set("Key" + std::to_string(i), int32_t{i});
        }
        damage();
        // Read before reopening, to prove below that the file was moved aside unchanged and not
        // repaired or rewritten.
        const std::string damagedBytes = Bytes(file);
        logged.clear();

        // Opening alone must find the damage; no key has been read yet when the log is checked.
        auto store = Open();
        ASSERT_EQ(logged.size(), 1u);
        const std::vector<fs::path> copies = AsideCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_NE(logged[0].find(file.string()), std::string::npos) << logged[0];
        EXPECT_NE(logged[0].find(copies[0].string()), std::string::npos) << logged[0];
        EXPECT_EQ(logged[0].find('\n'), std::string::npos) << logged[0];
        EXPECT_EQ(Bytes(copies[0]), damagedBytes);
        EXPECT_FALSE(store->Get("Key1").has_value());

        store->Set("Coin", int32_t{10});
        store = Open();
        EXPECT_TRUE(ReadsAs(*store, "Coin", int32_t{10}));
        // Still the one line from the first opening: the fresh file counts as healthy when it is
        // opened again.
        EXPECT_EQ(logged.size(), 1u);
    }
}

TEST_F(PrefsTest, AFileOfAnotherShapeOrAFolderIsMovedAsideAndAFreshStoreMade) {
    auto Sql = [&](const char* sql) {
        // `sql` is captured by value because the parameter is gone by the time the returned
        // function runs.
        return [&, sql] {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
            sqlite3_close(db);
        };
    };
    // The first three are sound SQLite files whose `prefs` is not the table the store expects, so
    // an integrity check would pass them. The last puts a folder that is not empty where the file
    // belongs.
    const std::vector<std::pair<std::string, std::function<void()>>> shapes = {
        {"other columns", Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY, val); INSERT INTO prefs VALUES('Coin', 5)")},
        {"no primary key", Sql("CREATE TABLE prefs(key TEXT, type INTEGER, value)")},
        {"a view of that name", Sql("CREATE TABLE t(a); CREATE VIEW prefs AS SELECT a FROM t")},
        {"a folder", [&] { fs::create_directories(file / "inside"); }},
    };
    for (const auto& [name, make] : shapes) {
        SCOPED_TRACE(name);
        fs::remove_all(folder);
        fs::create_directory(folder);
        make();
        logged.clear();
        {
            auto store = Open();
            store->Set("Coin", int32_t{10});
        }
        auto store = Open();
        EXPECT_TRUE(ReadsAs(*store, "Coin", int32_t{10}));
        ASSERT_EQ(logged.size(), 1u) << "moved aside once, then the fresh file works";
        EXPECT_NE(logged[0].find("moved it to"), std::string::npos) << logged[0];
        EXPECT_EQ(AsideCopies().size(), 1u);
    }
}

TEST_F(PrefsTest, ARowOfATypeTheStoreDoesNotWriteReadsAsAbsent) {
    {
        auto store = Open();
        store->Set("Good", int32_t{1});
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // A row counts only if its type number and its SQL value fit together. 4294967296 is 2^32,
    // which cut to 32 bits becomes 0: "Huge" would then read as the int 0, and "BigType" as type 0
    // with the value 3. "RealFloat" shows that a plain SQL real is not how a float is stored.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO prefs VALUES('Blob', 0, x'0102'), ('Null', 0, NULL), ('NullText', 2, NULL),"
                           "('Huge', 0, 4294967296), ('TextInt', 0, 'seven'), ('RealFloat', 1, 0.5),"
                           "('IntText', 2, 12), ('OddType', 9, 3), ('BigType', 4294967296, 3)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    auto store = Open();
    for (const char* key : {"Blob", "Null", "NullText", "Huge", "TextInt", "RealFloat", "IntText",
                            "OddType", "BigType"})
        EXPECT_FALSE(store->Get(key).has_value()) << key;
    EXPECT_TRUE(ReadsAs(*store, "Good", int32_t{1}));
    // Odd rows are passed over quietly, and they do not make the file count as damaged.
    EXPECT_TRUE(logged.empty());
}

// Another process holds the write lock longer than the store waits.
class PrefsLockTest : public PrefsTest {
protected:
    sqlite3* other = nullptr;

    // Runs before the base destructor removes the folder. Closing rolls back a transaction left
    // open, and closing a null handle does nothing, so a test that did not lock is fine too.
    ~PrefsLockTest() override { sqlite3_close(other); }
    void Lock() {
        // Also creates the file if there is none, which the test that locks before opening relies
        // on.
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    void Unlock() { ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }
};

TEST_F(PrefsLockTest, SetsWhileLockedAreKeptAndWrittenOnceTheLockIsGone) {
    auto store = Open();
    store->Set("Coin", int32_t{100});
    store->Set("Level1", int32_t{2});
    Lock();
    store->Set("Coin", int32_t{90});
    store->Set("Level2", int32_t{3});
    // Two sets failed to reach the file, but the trouble is reported once.
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(LoggedLineWith("cannot write " + file.string()));
    // The file still says 100; the value waiting to be written has to win over it.
    EXPECT_TRUE(ReadsAs(*store, "Coin", int32_t{90}));
    EXPECT_TRUE(ReadsAs(*store, "Level1", int32_t{2}));  // the file still reads while another process writes

    Unlock();
    // A later set is what carries the waiting Coin and Level2 into the file along with its own
    // key.
    store->Set("Level3", int32_t{0});
    store = Open();
    for (const auto& [key, value] : {std::pair{"Coin", 90}, {"Level1", 2}, {"Level2", 3}, {"Level3", 0}}) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(ReadsAs(*store, key, int32_t{value}));
    }
    EXPECT_TRUE(AsideCopies().empty());
}

TEST_F(PrefsLockTest, AFileLockedBeforeOpeningIsNotTakenForDamage) {
    // A locked file and a damaged one both fail to open normally. Taking one for the other would
    // move away a file that another process is using.
    Lock();  // the other process made the file and holds it, readers included
    auto store = Open();
    store->Set("Vibrate", int32_t{1});
    EXPECT_TRUE(ReadsAs(*store, "Vibrate", int32_t{1}));
    EXPECT_TRUE(LoggedLineWith("cannot open " + file.string()));
    EXPECT_TRUE(AsideCopies().empty());

    Unlock();
    store.reset();  // writes what it kept
    store = Open();
    EXPECT_TRUE(ReadsAs(*store, "Vibrate", int32_t{1}));
}

TEST_F(PrefsTest, AnUnwritableFolderKeepsTheGameGoingInMemory) {
    // A plain file in place of the parent folder makes the path impossible to create, whatever
    // rights the user running the test has.
    std::ofstream(folder / "plain") << "a file where the folder should be";
    {
        SqliteStore store(folder / "plain" / SqliteStore::kFileName, 50ms);
        store.Set("Coin", int32_t{5});
        EXPECT_TRUE(ReadsAs(store, "Coin", int32_t{5}));
        EXPECT_EQ(logged.size(), 1u);
    }
    // Logged when the store is destroyed at the end of the block, which is the last chance to
    // write the one value it kept.
    EXPECT_TRUE(LoggedLineWith("could not write 1 value(s)"));
}

// The key and value the killed child sets in its i-th step, cycling through the three types.
std::string CrashKey(int i) {
    return "Key" + std::to_string(i);
}
PrefValue CrashValue(int i) {
    // The value follows from `i` alone, so the parent can work out what to expect from the number
    // it received: 3 gives the int 3, 4 the float 4.1 and 5 the text "5".
    if (i % 3 == 0) return int32_t{i};
    if (i % 3 == 1) return static_cast<float>(i) + 0.1f;
    return std::to_string(i);
}

// Sets keys from `first` on, telling the parent each number once its set has returned; never returns.
[[noreturn]] void SetUntilKilled(const fs::path& file, int first, int report) {
    SqliteStore store(file);
    for (int i = first; i < first + 100000; ++i) {
        store.Set(CrashKey(i), CrashValue(i));
        // Reported after Set has returned, so a number in the pipe stands for a finished set. A
        // kill between the two lines leaves a key in the file that the parent does not know of,
        // which does no harm: the next round sets it again to the same value.
        if (::write(report, &i, sizeof i) != sizeof i) break;
    }
    ::_exit(0);
}

TEST_F(PrefsTest, EveryKeyWhoseSetReturnedSurvivesAKillAtAnyMoment) {
    const unsigned seed = std::random_device{}();
    // Puts the seed into any failure message, so that the same random choices can be tried again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::vector<int> confirmed;
    constexpr int kKills = 120;
    for (int round = 0; round < kKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // Goes on after the last confirmed key, so keys from earlier rounds stay untouched and
        // have to survive the later kills as well.
        const int first = confirmed.empty() ? 0 : confirmed.back() + 1;
        // The parent has no store open here, since the one below ends with its round. An SQLite
        // connection must not be carried across a fork.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Each side closes the pipe end it does not use. If the parent kept the writing end, its
        // last read loop would wait forever instead of seeing the end of the data once the child
        // is dead.
        if (child == 0) {
            ::close(pipeEnds[0]);
            SetUntilKilled(file, first, pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        // Let a random number of sets through, then kill somewhere inside a later one.
        const int before = std::uniform_int_distribution(1, 15)(random);
        int i;
        // Each read waits for the child, so at least one set is confirmed in a normal round.
        // Numbers still in the pipe after the kill are collected as well, because their sets had
        // returned too.
        for (int n = 0; n < before && ::read(pipeEnds[0], &i, sizeof i) == sizeof i; ++n)
            confirmed.push_back(i);
        ::usleep(std::uniform_int_distribution(0, 3000)(random));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        while (::read(pipeEnds[0], &i, sizeof i) == sizeof i) confirmed.push_back(i);
        ::close(pipeEnds[0]);

        // The first opening after the kill, so this is where a half-finished write has to be
        // undone.
        SqliteStore store(file);
        // Goes through the keys of all rounds so far, not just the latest ones.
        for (int key : confirmed) {
            ASSERT_TRUE(ReadsAs(store, CrashKey(key), CrashValue(key)))
                << "round " << round << ", key " << key;
        }
        // A kill must not look like damage or a failed open, either of which would log a line.
        ASSERT_TRUE(logged.empty()) << logged.front();
    }
    // `before` is at least 1, so each of the 120 rounds should have confirmed a key. This guards
    // against a child that dies early and leaves the loop with nothing to check.
    EXPECT_GE(confirmed.size(), static_cast<std::size_t>(kKills));
    RecordProperty("kills", kKills);
    RecordProperty("keysConfirmedAndReadBack", static_cast<int>(confirmed.size()));
}

}  // namespace
