#include "core/Config.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "platform/log/Log.h"
#include "platform/net/Json.h"
#include "platform/text/ParseNumber.h"

namespace tarrow {
namespace {

struct Setting {
    std::string_view name;
    std::variant<std::string*, int*> value;
};

const Setting kSettings[] = {
    {"admob_id_app", &Config::ADMOB_ID_APP},
    {"admob_banner", &Config::ADMOB_BANNER},
    {"admob_full", &Config::ADMOB_FULL},
    {"admob_reward", &Config::ADMOB_REWARD},
    {"fb_id_app", &Config::FB_ID_APP},
    {"fb_banner", &Config::FB_BANNER},
    {"fb_full", &Config::FB_FULL},
    {"videonet_id_app", &Config::VIDEONET_ID_APP},
    {"vungle_id_app", &Config::VUNGLE_ID_APP},
    {"vungle_default", &Config::VUNGLE_DEFAULT},
    {"vungle_full", &Config::VUNGLE_FULL},
    {"vungle_reward", &Config::VUNGLE_REWARD},
    {"firebase_url", &Config::FIREBASE_URL},
    {"link_policy", &Config::LINK_POLICY},
    {"game_service_url", &Config::GAME_SERVICE_URL},
    {"apps_service_url", &Config::APPS_SERVICE_URL},
    {"font_file", &Config::FONT_FILE},
    {"banner_width", &Config::BANNER_WIDTH},
    {"banner_height", &Config::BANNER_HEIGHT},
};

const Setting* Find(std::string_view name) {
    for (const Setting& setting : kSettings) {
        if (setting.name == name) return &setting;
    }
    return nullptr;
}

std::string Quoted(std::string_view name) {
    return "\"" + std::string(name) + "\"";
}

// Sets the setting when `value` has its type; otherwise says what it needs.
std::string Assign(const Setting& setting, const nlohmann::json& value) {
    if (std::string* const* text = std::get_if<std::string*>(&setting.value)) {
        if (!value.is_string()) return Quoted(setting.name) + " must be a text";
        **text = value.get<std::string>();
        return {};
    }
    if (!value.is_number_integer() || value < 0 || value > std::numeric_limits<int>::max()) {
        return Quoted(setting.name) + " must be a whole number of pixels";
    }
    *std::get<int*>(setting.value) = value.get<int>();
    return {};
}

}  // namespace

std::filesystem::path Config::SettingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "settings.json";
}

SettingsLoad Config::LoadSettings(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return SettingsLoad::Missing;
    const engine::JsonRead read = engine::ReadJsonFile(file);
    if (!read.document) {
        engine::Log::Warning(file.string() + ": " + read.problem + "; no setting of it is used");
        return SettingsLoad::Broken;
    }
    const nlohmann::json& settings = *read.document;
    if (!settings.is_object()) {
        engine::Log::Warning(file.string() +
                             ": must hold one JSON object of settings; no setting of it is used");
        return SettingsLoad::Broken;
    }
    for (const auto& [name, value] : settings.items()) {
        const Setting* setting = Find(name);
        const std::string problem = setting ? Assign(*setting, value) : "unknown setting " + Quoted(name);
        if (!problem.empty()) engine::Log::Warning(file.string() + ": " + problem + "; skipped");
    }
    return SettingsLoad::Applied;
}

std::string Config::ApplyOverride(std::string_view name, std::string_view value) {
    const Setting* setting = Find(name);
    if (!setting) return "unknown setting " + Quoted(name);
    if (std::holds_alternative<std::string*>(setting->value)) return Assign(*setting, std::string(value));
    const std::optional<int> number = engine::ParseNumber<int>(value);
    if (!number) return Quoted(name) + " must be a whole number of pixels";
    return Assign(*setting, *number);
}

void Config::ResetSettings() {
    for (const Setting& setting : kSettings) {
        std::visit([](auto* field) { *field = {}; }, setting.value);
    }
}

}  // namespace tarrow
