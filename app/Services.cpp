#include "app/Services.h"

#include "core/Config.h"
#include "core/GameHelper.h"
#include "platform/bridge/DesktopBridge.h"
#include "platform/files/DataFolder.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/SqliteStore.h"

#include <cstdlib>
#include <memory>

namespace tarrow {
namespace {

std::optional<std::filesystem::path> MakeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarrow-run-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return std::nullopt;
    return std::filesystem::path(pattern);
}

}  // namespace

Services::Services(const CommandLine& o) {
    const bool keepsData = !o.headless || o.dataDir;
    if (o.dataDir) {
        engine::DataFolder::SetOverride(*o.dataDir);
    } else if (!keepsData) {
        scratchFolder_ = MakeScratchFolder();
        if (scratchFolder_) engine::DataFolder::SetOverride(*scratchFolder_);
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
}

Services::~Services() {
    GameHelper::SetBridge(nullptr);
    engine::PlayerPrefs::Use(nullptr);  // closes the database: whatever it still holds is written now
    if (scratchFolder_) {
        std::error_code ignored;
        std::filesystem::remove_all(*scratchFolder_, ignored);
    }
}

}  // namespace tarrow
