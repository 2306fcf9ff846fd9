// The remote game settings: the ad networks' order lists and the enabled version, read from the realtime
// database at start and whenever they change.
#pragma once

#include "core/Singleton.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class RealtimeDatabase;
}

namespace tarrow {

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    // Out of line: the database client is complete only in the .cpp.
    FirebaseManager();
    ~FirebaseManager() override;

    std::vector<int> arrStringFull{1, 0};    // network order for interstitials
    std::vector<int> arrStringReward{2, 0};  // network order for rewarded videos
    std::string string1 = "game_config";     // the record's path in the database
    std::string string2 = "android";
    std::string keyFull = "step_show_ads";   // the record's keys: the interstitial order,
    std::string keyReward = "step_show_gift";  // the rewarded-video order
    std::string keyNm = "maxver";              // and the highest enabled version

    // Starts the database work when an address is set; without one both lists keep their built-in values.
    void CallAfterSecond();
    // The one-time read of the record and the subscription to its changes.
    void InitializeFirebaseDatabase();
    // Applies one record (the same for the read and every change), all or nothing: a record with any
    // value out of form changes nothing and is one logged line (not repeated while the same fault comes
    // back, as it does on every reconnection). True when it was applied.
    bool ApplyValue(const nlohmann::json& record);
    // The subscription is open and has delivered the current record.
    bool connected() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    std::unique_ptr<engine::RealtimeDatabase> database_;
    std::string lastRefusal_;
};

}  // namespace tarrow
