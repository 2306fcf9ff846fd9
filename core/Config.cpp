#include "core/Config.h"

#include <charconv>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <variant>

#include "platform/log/Log.h"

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

// The parse error without the library's "[json.exception...]" tag.
std::string Reason(const nlohmann::json::exception& error) {
    const std::string_view what = error.what();
    const size_t tag = what.find("] ");
    return std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
}

}  // namespace

std::filesystem::path Config::SettingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "settings.json";
}

SettingsLoad Config::LoadSettings(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return SettingsLoad::Missing;
    std::ifstream in(file);
    if (!in) {
        engine::Log::Warning(file.string() + ": cannot be read; no setting of it is used");
        return SettingsLoad::Broken;
    }
    nlohmann::json settings;
    try {
        settings = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& problem) {  // a syntax error, or a number past a double
        engine::Log::Warning(file.string() + ": not valid JSON (" + Reason(problem) +
                             "); no setting of it is used");
        return SettingsLoad::Broken;
    }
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
    int number = 0;
    const auto [end, problem] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (problem != std::errc() || end != value.data() + value.size()) {
        return Quoted(name) + " must be a whole number of pixels";
    }
    return Assign(*setting, number);
}

void Config::ResetSettings() {
    for (const Setting& setting : kSettings) {
        std::visit([](auto* field) { *field = {}; }, setting.value);
    }
}

}  // namespace tarrow
