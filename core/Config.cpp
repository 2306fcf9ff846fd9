/*
 * Fills the static fields of Config from a JSON file or from single name and value pairs. One
 * table ties each setting's name to the address of its field and to the kind of value it takes.
 * LoadSettings and ApplyOverride both look names up there and write through Assign, so they share
 * the same checks and messages; an empty message means the value was set. Only named settings
 * change, so the later of two calls wins, and ResetSettings puts the whole table back to its
 * initial values.
 */
#include "core/Config.h"

#include "platform/log/Log.h"
#include "platform/net/Json.h"
#include "platform/text/ParseNumber.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <span>
#include <system_error>
#include <variant>

namespace tarrow {
namespace {

// A number setting's range and unit, and the value of a fresh install.
struct Number {
    // The lower limit is 0 for every number and is checked in Assign. The defaults here suit the
    // banner sizes, which give only the address.
    int* value;
    int initial = 0;
    int high = std::numeric_limits<int>::max();
    std::string_view unit = "pixels";
};

// A text setting that takes one of a few words; the first is the value of a fresh install.
struct Choice {
    std::string* value;
    // Only a view: the array of words must live as long as the table does.
    std::span<const std::string_view> words;
};

struct Setting {
    std::string_view name;
    // The alternative held decides which JSON type Assign accepts and how ApplyOverride reads its
    // text.
    std::variant<std::string*, Number, bool*, Choice> value;
};

Number Percent(int& value) {
    return {&value, 100, 100, "percent from 0 to 100"};
}

Number Latency(int& value) {
    // The upper limit is one hour: 60 × 60 × 1000 milliseconds.
    return {&value, 1000, 3600000, "milliseconds"};
}

// The order matters: ResetSettings takes the first word, so "auto" is the initial renderer.
constexpr std::string_view kRenderers[] = {"auto", "accelerated", "software"};

// The table is const because it holds addresses; the fields behind them still change. Names must
// be unique, since Find stops at the first match, and they are compared with case.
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
    {"banner_width", Number{&Config::BANNER_WIDTH}},
    {"banner_height", Number{&Config::BANNER_HEIGHT}},
    {"renderer", Choice{&Config::RENDERER, kRenderers}},
    {"mode_test", &Config::MODE_TEST},
    {"ads_fill_0", Percent(Config::ADS_FILL[0])},
    {"ads_fill_1", Percent(Config::ADS_FILL[1])},
    {"ads_fill_2", Percent(Config::ADS_FILL[2])},
    {"ads_fill_3", Percent(Config::ADS_FILL[3])},
    {"ads_latency_0", Latency(Config::ADS_LATENCY[0])},
    {"ads_latency_1", Latency(Config::ADS_LATENCY[1])},
    {"ads_latency_2", Latency(Config::ADS_LATENCY[2])},
    {"ads_latency_3", Latency(Config::ADS_LATENCY[3])},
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

// The choice's words as "a, b or c".
std::string Words(const Choice& choice) {
    std::string list;
    for (std::size_t i = 0; i < choice.words.size(); ++i)
        list += (i == 0 ? "" : i + 1 == choice.words.size() ? " or " : ", ") + std::string(choice.words[i]);
    return list;
}

// Sets the setting when `value` has its type; otherwise says what it needs.
std::string Assign(const Setting& setting, const nlohmann::json& value) {
    // get_if returns a pointer to the stored pointer, so the double dereference below writes the
    // Config field itself.
    if (std::string* const* text = std::get_if<std::string*>(&setting.value)) {
        if (!value.is_string()) return Quoted(setting.name) + " must be a text";
        **text = value.get<std::string>();
        return {};
    }
    if (bool* const* flag = std::get_if<bool*>(&setting.value)) {
        if (!value.is_boolean()) return Quoted(setting.name) + " must be true or false";
        **flag = value.get<bool>();
        return {};
    }
    if (const Choice* choice = std::get_if<Choice>(&setting.value)) {
        // A value of another JSON type ends in the same refusal as an unknown word.
        const std::string word = value.is_string() ? value.get<std::string>() : "";
        if (std::find(choice->words.begin(), choice->words.end(), word) == choice->words.end())
            return Quoted(setting.name) + " must be one of " + Words(*choice);
        *choice->value = word;
        return {};
    }
    // Number is the only alternative left at this point. A new alternative in Setting needs its
    // own branch above, or std::get throws here.
    const Number& number = std::get<Number>(setting.value);
    // The range is tested on the JSON value before it becomes an int, so 3000000000 for a banner
    // width is refused instead of being cut down. A percent takes 100 but not 101, and 2.5 fails
    // the integer test.
    if (!value.is_number_integer() || value < 0 || value > number.high) {
        return Quoted(setting.name) + " must be a whole number of " + std::string(number.unit);
    }
    *number.value = value.get<int>();
    return {};
}

}  // namespace

std::filesystem::path Config::SettingsFile(const std::filesystem::path& dataFolder) {
    return dataFolder / "settings.json";
}

SettingsLoad Config::LoadSettings(const std::filesystem::path& file) {
    std::error_code error;
    // With the error code passed, exists does not throw; a path that cannot be examined counts as
    // missing too.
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
    // Each entry stands alone: a wrong one is logged and its field keeps its value, while the
    // others are still set. The result is Applied even if every entry was skipped.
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
    // The text is wrapped as a JSON string, so Assign checks it just as it would a value from the
    // file.
    if (std::holds_alternative<std::string*>(setting->value) ||
        std::holds_alternative<Choice>(setting->value))
        return Assign(*setting, std::string(value));
    if (std::holds_alternative<bool*>(setting->value)) {
        // Only these two spellings become a JSON boolean; "True" or "1" goes on as a text, which
        // Assign refuses for a flag.
        if (value == "true" || value == "false") return Assign(*setting, value == "true");
        return Assign(*setting, std::string(value));  // refused, with the setting's own message
    }
    // Text that is no int, such as "abc", ends up as -1, below the lower limit, and so gets the
    // same message as a number out of range.
    const std::optional<int> number = engine::ParseNumber<int>(value);
    return Assign(*setting, number.value_or(-1));  // -1: refused, with the setting's own message
}

void Config::ResetSettings() {
    // A setting holds one alternative, so just one of the four tests matches it. The fill
    // percentages return to 100, the latencies to 1000 and the banner sizes to 0.
    for (const Setting& setting : kSettings) {
        if (auto* const* text = std::get_if<std::string*>(&setting.value)) **text = {};
        if (auto* const* flag = std::get_if<bool*>(&setting.value)) **flag = false;
        if (const Number* number = std::get_if<Number>(&setting.value)) *number->value = number->initial;
        if (const Choice* choice = std::get_if<Choice>(&setting.value))
            *choice->value = choice->words.front();
    }
}

}  // namespace tarrow
