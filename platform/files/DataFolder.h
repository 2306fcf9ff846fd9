// The app's private data folder and whole-file reads and writes inside it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // Uses `folder` instead of the default one (the --data-dir flag); an empty path restores the default.
    static void SetOverride(std::filesystem::path folder);
    // The folder chosen by the environment alone: $XDG_DATA_HOME/tarrow when that is an absolute path,
    // else $HOME/.local/share/tarrow (the account's home when HOME is unset).
    static std::filesystem::path DefaultPath();
    // The folder in use, created on first use; a folder that cannot be created is logged once per path
    // and still returned, so callers fail on their own open and fall back as they see fit.
    static std::filesystem::path Path();

    // The path of `name` inside the folder, or nothing when the name could reach outside it: empty,
    // absolute, with a ".." part, or naming no file ("." or a trailing slash).
    static std::optional<std::filesystem::path> Resolve(std::string_view name);
    // The whole content of the file `name`, or nothing when it is missing, unreadable or refused.
    static std::optional<std::string> ReadFile(std::string_view name);
    // Replaces the file `name` with `bytes`, creating its sub-folders. The bytes go to a temporary file
    // that is synced and then renamed over the old one, so a crash leaves the old file or the new one,
    // never a part. Returns false, with a logged line, when the name is refused or the write fails.
    static bool WriteFile(std::string_view name, std::string_view bytes);
};

}  // namespace engine
