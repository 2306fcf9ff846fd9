/*
 * Hands web addresses to the desktop's handler and reads the user's language from the environment.
 * OpenUrl passes only what WebAddress accepts to the replaceable launcher, by default Spawn, which
 * starts the program without waiting for it. The launcher and the list of children are shared and
 * have no lock.
 */
#include "platform/os/Os.h"

#include "platform/log/Log.h"

#include <curl/curl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

extern char** environ;

namespace engine::Os {
namespace {

std::vector<pid_t> children;  // started handlers not yet reaped

// Handlers may run as long as the browser they start; collect those that ended, never wait.
void ReapFinished() {
    // waitpid gives 0 only while the child still runs; an ended child gives its pid and an unknown
    // one -1, and both leave the list.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool Spawn(const std::vector<std::string>& argv) {
    ReapFinished();
    std::vector<char*> args;
    // These pointers borrow argv's strings, which must stay unchanged until the spawn returns.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // The failure comes back as the return value, not through errno.
    int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) {
        Log::Warning("could not start " + argv[0] + ": " + std::strerror(error));
        return false;
    }
    children.push_back(pid);
    return true;
}

Launcher launcher = Spawn;

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::string UrlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK) return {};
    std::string result = text;
    curl_free(text);
    return result;
}

// The address in curl's normal form when it is a well-formed http or https address.
std::optional<std::string> WebAddress(std::string_view text) {
    std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
    // Without flags curl refuses text that has no scheme, such as "example.com".
    if (!url || curl_url_set(url.get(), CURLUPART_URL, std::string(text).c_str(), 0) != CURLUE_OK)
        return std::nullopt;
    std::string scheme = UrlPart(url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https") return std::nullopt;
    return UrlPart(url.get(), CURLUPART_URL);
}

}  // namespace

bool OpenUrl(std::string_view url) {
    std::optional<std::string> address = WebAddress(url);
    if (!address) {
        Log::Warning("not opening \"" + std::string(url) + "\": only http and https addresses are opened");
        return false;
    }
    Log::Info("opening " + *address);
    return launcher({"xdg-open", *address});
}

Launcher SetLauncher(Launcher replacement) {
    Launcher previous = std::move(launcher);
    // The launcher is never left empty, so OpenUrl calls it unchecked.
    launcher = replacement ? std::move(replacement) : Launcher(Spawn);
    return previous;
}

std::string SystemLanguage() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty variable decides alone: LC_ALL=C gives an empty result even when
        // LANG names a language.
        if (value && *value) return LanguageOfLocale(value);
    }
    return {};
}

std::string LanguageOfLocale(std::string_view locale) {
    std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    bool letters = std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalpha(c); });
    // An empty code passes the letters test, so the length check must reject it.
    if (code.size() < 2 || code.size() > 3 || !letters) return {};
    std::string result(code);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return result;
}

}  // namespace engine::Os
