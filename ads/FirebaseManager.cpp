/*
 * Fetches the ad order lists and a version number from one database record and puts them in force
 * while the game runs. Start opens the database client if an address is configured, and Update
 * keeps driving it. The first read and the later changes both end in ApplyValue, which has
 * ReadRecord check the whole record into a separate RemoteRecord before any list is touched. The
 * parsing helpers return nothing on bad input and leave the reason in a `problem` string passed
 * down to them, which ApplyValue logs.
 */
#include "ads/FirebaseManager.h"

#include "ads/AdsManager.h"
#include "core/Config.h"
#include "core/StoredKeys.h"
#include "platform/log/Log.h"
#include "platform/net/RealtimeDatabase.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/text/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace tarrow {
namespace {

using nlohmann::json;

// Four networks; a longer list than this is not an order but a fault.
constexpr int kNetworkCount = 4;
// Repeats are allowed, so this, not kNetworkCount, bounds a list: "1,1,0" passes.
constexpr std::size_t kMaxListLength = 16;

// The record once every value is known good.
struct RemoteRecord {
    int maxVersion = 0;
    std::vector<int> full;
    std::vector<int> reward;
};

// The text a value stands for: a string as it is, a whole number by its decimal digits.
std::optional<std::string> TextOf(const json& value) {
    if (value.is_string()) return value.get<std::string>();
    // 2.0, true and null are not integers to the library and are refused, while a bare 2 becomes
    // "2" and can then be read as a one-entry list.
    if (value.is_number_integer()) return value.dump();
    return std::nullopt;
}

// A decimal integer with spaces around it allowed, and nothing else.
std::optional<int> WholeNumber(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return engine::ParseNumber<int>(text);
}

// The text of `key` in `record`, or nothing with `problem` saying why.
std::optional<std::string> TextAt(const json& record, const std::string& key, std::string& problem) {
    auto found = record.find(key);
    if (found == record.end()) {
        problem = "\"" + key + "\" is missing";
        return std::nullopt;
    }
    std::optional<std::string> text = TextOf(*found);
    if (!text) problem = "\"" + key + "\" is " + found->dump() + ", not a text or a whole number";
    return text;
}

// Splits at commas: "1, 0" gives the piece "1", then " 0", whose space WholeNumber drops, and the
// result is {1, 0}. One bad piece refuses the whole list; it is not skipped.
std::optional<std::vector<int>> ListAt(const json& record, const std::string& key, std::string& problem) {
    std::optional<std::string> text = TextAt(record, key, problem);
    if (!text) return std::nullopt;
    std::vector<int> list;
    std::string_view rest = *text;
    while (true) {
        std::size_t comma = rest.find(',');
        std::string_view piece = rest.substr(0, comma);
        std::optional<int> network = WholeNumber(piece);
        // The 0-3 in the message below is written out, so it has to change along with
        // kNetworkCount.
        if (!network || *network < 0 || *network >= kNetworkCount) {
            problem = "\"" + key + "\" piece " + std::to_string(list.size() + 1) + " \"" + std::string(piece) +
                      "\" is not a network number 0-3";
            return std::nullopt;
        }
        list.push_back(*network);
        // Checked after the push, so 16 entries pass and the 17th refuses the list.
        if (list.size() > kMaxListLength) {
            problem = "\"" + key + "\" has more than " + std::to_string(kMaxListLength) + " networks";
            return std::nullopt;
        }
        if (comma == std::string_view::npos) return list;
        rest.remove_prefix(comma + 1);
    }
}

// Every value of the record, or nothing with `problem` saying what is wrong.
std::optional<RemoteRecord> ReadRecord(const json& record, const FirebaseManager& keys, std::string& problem) {
    if (!record.is_object()) {
        // The replace handler keeps dump from throwing on invalid UTF-8, and the cut at 80 bytes
        // keeps a large value from flooding the log.
        problem = "the record is " + record.dump(-1, ' ', false, json::error_handler_t::replace).substr(0, 80) +
                  ", not an object";
        return std::nullopt;
    }
    std::optional<std::string> maxVersion = TextAt(record, keys.keyNm, problem);
    if (!maxVersion) return std::nullopt;
    std::optional<int> number = WholeNumber(*maxVersion);
    if (!number) {
        problem = "\"" + keys.keyNm + "\" \"" + *maxVersion + "\" is not a whole number";
        return std::nullopt;
    }
    std::optional<std::vector<int>> full = ListAt(record, keys.keyFull, problem);
    if (!full) return std::nullopt;
    std::optional<std::vector<int>> reward = ListAt(record, keys.keyReward, problem);
    if (!reward) return std::nullopt;
    return RemoteRecord{*number, std::move(*full), std::move(*reward)};
}

}  // namespace

FirebaseManager::FirebaseManager() = default;
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::Awake() { RegisterPersistent(); }

void FirebaseManager::Start() { CallAfterSecond(); }

void FirebaseManager::Update() {
    // Null until an address was found, so without one this does nothing.
    if (database_) database_->Update();
}

void FirebaseManager::CallAfterSecond() {
    if (Config::FIREBASE_URL.empty()) {
        engine::Log::Info("no database address (firebase_url): the built-in ad orders stay");
        return;
    }
    InitializeFirebaseDatabase();
}

void FirebaseManager::InitializeFirebaseDatabase() {
    const std::string path = string1 + "/" + string2;
    database_ = std::make_unique<engine::RealtimeDatabase>(Config::FIREBASE_URL);
    // A failed read leaves the lists as they are: built-in, or what the stream has already brought.
    database_->Read(path, [this](std::optional<json> record) {
        if (record) ApplyValue(*record);
    });
    database_->Subscribe(path, [this](const json& record) { ApplyValue(record); });
}

bool FirebaseManager::ApplyValue(const json& record) {
    std::string problem;
    std::optional<RemoteRecord> read = ReadRecord(record, *this, problem);
    if (!read) {
        // Compared with the last reason only: a different fault, or the same one after a good
        // record, is logged again.
        if (problem != lastRefusal_)
            engine::Log::Warning("remote settings " + string1 + "/" + string2 + " refused, nothing changed: " +
                                 problem);
        lastRefusal_ = problem;
        return false;
    }
    lastRefusal_.clear();
    // The stored version only rises here: with 5 stored, a record saying 3 leaves 5, though its
    // lists still apply.
    if (engine::PlayerPrefs::GetInt(StoredKeys::MaxVer, 0) < read->maxVersion)
        engine::PlayerPrefs::SetInt(StoredKeys::MaxVer, read->maxVersion);
    arrStringFull = std::move(read->full);
    arrStringReward = std::move(read->reward);
    // Both lists are assigned by now, so the ad setup runs with the new orders in place. Without
    // an AdsManager the lists are still kept and the record counts as applied.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->InitInterstitialAds();
        ads->InitRewardAds();
    }
    return true;
}

bool FirebaseManager::connected() const { return database_ && database_->connected(); }

}  // namespace tarrow
