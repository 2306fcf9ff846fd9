// Object templates registered by resource path, and text resources read from the assets folder.
#pragma once

#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

// Builds one copy of a template under `parent` (may be null) and returns its root.
using TemplateFactory = std::function<GameObject*(Transform* parent)>;

class Resources {
public:
    static void RegisterTemplate(const std::string& path, TemplateFactory factory);
    static bool HasTemplate(const std::string& path);
    // A new copy of the template at `path`; its Awake/OnEnable run before this returns when it is active.
    // A path that cannot be loaded gives an empty handle and a logged line.
    static Ref<GameObject> Instantiate(const std::string& path, Transform* parent = nullptr);

    // Where text resources are read from.
    static void SetAssetsRoot(std::filesystem::path root);
    static const std::filesystem::path& assetsRoot();
    // The first of: --assets, "assets" next to the executable, the source tree's assets.
    static std::filesystem::path FindAssetsRoot(const std::filesystem::path& executable);

    // The text resource "Level/Level7" is the file assets/Level/Level7.txt. Missing: nullopt, logged.
    static std::optional<std::string> LoadText(const std::string& path);
    // Serves the resource at `path` from `file` instead, as a test or script asks.
    static void OverrideText(const std::string& path, std::filesystem::path file);
    static void ClearOverrides();

private:
    static std::unordered_map<std::string, TemplateFactory>& templates();
};

}  // namespace engine
