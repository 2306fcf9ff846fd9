// What the game asks of the operating system: opening a web address, and the user's language.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::Os {

// Starts a program from its argument list (the first is looked up on PATH); true if it started.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

// Opens an http or https address with the desktop's handler (xdg-open, never through a shell).
// Any other address is refused and logged. True if the handler was started.
bool OpenUrl(std::string_view url);
// Replaces how programs are started (tests); returns the previous launcher. An empty one restores
// the real start.
Launcher SetLauncher(Launcher launcher);

// The ISO 639 code of the user's language from LC_ALL, LC_MESSAGES or LANG, the first one set:
// "vi_VN.UTF-8" gives "vi". Empty when none names a language.
std::string SystemLanguage();
// The language code of one locale name: "en_GB@euro" gives "en"; "C", "POSIX" and "" give "".
std::string LanguageOfLocale(std::string_view locale);

}  // namespace engine::Os
