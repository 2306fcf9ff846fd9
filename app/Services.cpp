/*
 * Puts the process-wide services in place from the parsed command line and takes them out again on
 * destruction. The data folder is settled first, because the settings file, the stored keys and
 * the bridge are all found through it. Settings come next, since the bridge's banner size and the
 * ad networks are built from Config values. A bad flag ends the constructor early with error_ set,
 * so callers check error() before going on.
 */
#include "app/Services.h"

#include "ads/AdsManager.h"
#include "app/ScratchFolder.h"
#include "core/Config.h"
#include "core/GameHelper.h"
#include "platform/ads/DesktopAppEvents.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteStore.h"

#include <memory>

namespace tarrow {

std::array<std::unique_ptr<engine::AdNetwork>, 4> DesktopAdNetworks() {
    const engine::SimulatedAdSettings kinds[4] = {
        {.number = 0, .name = "AdMob", .bannerShare = 840.f / 1080},
        {.number = 1, .name = "Audience Network", .needsInit = false},
        {.number = 2, .name = "Video network",
         .ownPlacements = {{AdsVideoNet::kPlacementVideo, engine::AdFormat::Interstitial},
                           {AdsVideoNet::kPlacementReward, engine::AdFormat::RewardedVideo}}},
        {.number = 3, .name = "Vungle"},
    };
    std::array<std::unique_ptr<engine::AdNetwork>, 4> networks;
    for (int n = 0; n < 4; ++n) {
        engine::SimulatedAdSettings settings = kinds[n];
        // Read from Config at the call, so settings loaded later don't reach networks already
        // built.
        settings.fill = Config::ADS_FILL[n];
        settings.latencyMs = Config::ADS_LATENCY[n];
        networks[n] = std::make_unique<engine::SimulatedAdNetwork>(std::move(settings));
    }
    return networks;
}

Services::Services(const CommandLine& o) {
    // Headless with no data folder gives false: a scratch folder is used, and neither the default
    // settings file nor the database is opened.
    const bool keepsData = !o.headless || o.dataDir;
    if (o.dataDir) {
        engine::DataFolder::SetOverride(*o.dataDir);
    } else if (!keepsData) {
        scratchFolder_ = ScratchFolder::Make();
        if (scratchFolder_) engine::DataFolder::SetOverride(scratchFolder_->path());
    }

    if (o.config) {
        if (!std::filesystem::is_regular_file(*o.config)) {
            error_ = "--config: \"" + o.config->string() + "\" is not a readable file";
            return;
        }
        Config::LoadSettings(*o.config);
    } else if (keepsData) {
        Config::LoadSettings(Config::SettingsFile(engine::DataFolder::Path()));
    }
    // Applied after the file, so an override wins over it; the first one refused stops the loop,
    // with earlier ones already applied.
    for (const auto& [name, value] : o.settings) {
        if (std::string problem = Config::ApplyOverride(name, value); !problem.empty()) {
            error_ = "--set: " + problem;
            return;
        }
    }

    if (o.seed) engine::Random::Seed(*o.seed);
    if (keepsData) engine::PlayerPrefs::Use(engine::SqliteStore::OpenInDataFolder());
    GameHelper::SetBridge(std::make_unique<engine::DesktopBridge>(engine::DataFolder::Path(), Config::BANNER_WIDTH,
                                                                  Config::BANNER_HEIGHT));
    AdsManager::UseNetworks(DesktopAdNetworks());
    AdsManager::UseAppEvents(std::make_unique<engine::DesktopAppEvents>());
}

// Also runs after a constructor that returned early with an error. The body finishes before
// scratchFolder_ is destroyed, so the bridge given that path is released first.
Services::~Services() {
    AdsManager::UseNetworks({});
    AdsManager::UseAppEvents(nullptr);
    GameHelper::SetBridge(nullptr);
    engine::PlayerPrefs::Use(nullptr);  // closes the database: whatever it still holds is written now
}

}  // namespace tarrow
