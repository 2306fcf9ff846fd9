/*
 * Keeps three process-wide stores, the template factories, the assets root and the text overrides,
 * and serves objects and texts from them. A factory must be registered before Instantiate asks for
 * it. LoadText consults the overrides and the root anew on each call, so a change to either shows
 * at the next load. A failed lookup is logged and comes back empty.
 */
#include "platform/resources/Resources.h"

#include "platform/log/Log.h"
#include "platform/scene/World.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

std::filesystem::path& root() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialisation.
    static std::filesystem::path r;
    return r;
}

std::unordered_map<std::string, std::filesystem::path>& overrides() {
    static std::unordered_map<std::string, std::filesystem::path> o;
    return o;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file still gives an empty string; nullopt is kept for a file that cannot be opened.
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::unordered_map<std::string, TemplateFactory>& Resources::templates() {
    static std::unordered_map<std::string, TemplateFactory> t;
    return t;
}

void Resources::RegisterTemplate(const std::string& path, TemplateFactory factory) {
    templates()[path] = std::move(factory);
}

bool Resources::HasTemplate(const std::string& path) { return templates().contains(path); }

Ref<GameObject> Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = templates().find(path);
    if (it == templates().end()) {
        Log::Warning("template \"" + path + "\" cannot be loaded: nothing is registered under that path");
        return {};
    }
    World& world = World::Current();
    world.BeginConstruction();
    GameObject* copy = it->second(parent);
    world.EndConstruction();
    return copy;
}

void Resources::SetAssetsRoot(std::filesystem::path r) { root() = std::move(r); }
const std::filesystem::path& Resources::assetsRoot() { return root(); }

std::filesystem::path Resources::FindAssetsRoot(const std::filesystem::path& executable) {
    std::error_code ec;
    std::filesystem::path beside = std::filesystem::weakly_canonical(executable, ec).parent_path() / "assets";
    // With an error code this gives false instead of throwing, so a missing folder falls through
    // to the compiled-in path.
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return TARROW_SOURCE_ASSETS;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto o = overrides().find(path);
    // An override is used exactly as given; the normal path gets the root in front and ".txt"
    // behind.
    std::filesystem::path file = o != overrides().end() ? o->second : root() / (path + ".txt");
    std::optional<std::string> text = ReadFile(file);
    if (!text) Log::Warning("text resource \"" + path + "\" cannot be read from " + file.string());
    return text;
}

void Resources::OverrideText(const std::string& path, std::filesystem::path file) {
    overrides()[path] = std::move(file);
}

void Resources::ClearOverrides() { overrides().clear(); }

}  // namespace engine
