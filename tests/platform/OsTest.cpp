// Opening addresses with the system (web addresses only, never through a shell) and the user's language.
#include "platform/os/Os.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Records what would have been started instead of starting a browser.
class OpenUrlTest : public ::testing::Test {
protected:
    OpenUrlTest() {
        // The replacement launcher returns true, so OpenUrl sees a successful start and the tests
        // can read the argument list from `started`.
        previous = Os::SetLauncher([this](const std::vector<std::string>& argv) {
            started.push_back(argv);
            return true;
        });
    }
    // The installed launcher captures `this`, so the old one has to be back before the members go;
    // a destructor body runs before they are destroyed.
    ~OpenUrlTest() override { Os::SetLauncher(std::move(previous)); }

    Os::Launcher previous;
    std::vector<std::vector<std::string>> started;
    LogCapture log;
};

// Saves and restores the locale variables around a test that sets them.
class SystemLanguageTest : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    SystemLanguageTest() {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The text is copied because the pointer from getenv may not outlive the unsetenv
            // below. nullopt keeps "was not set" apart from "was set to an empty text", and the
            // destructor restores the two differently.
            saved.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    ~SystemLanguageTest() override {
        // `saved` was filled in the order of kNames, so one index serves both.
        for (std::size_t i = 0; i < saved.size(); ++i) {
            if (saved[i])
                setenv(kNames[i], saved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }
    std::vector<std::optional<std::string>> saved;
};

}  // namespace

TEST_F(OpenUrlTest, WebAddressesGoToTheHandlerAsOneArgument) {
    for (const char* url : {"https://example.com/privacy", "http://example.com/a?b=c&d=e#f"}) {
        SCOPED_TRACE(url);
        started.clear();
        EXPECT_TRUE(Os::OpenUrl(url));
        ASSERT_EQ(started.size(), 1u);
        // The second address holds ?, & and #, which a shell could treat specially; it must arrive
        // whole as the single argument after the program name.
        EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", url}));
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(OpenUrlTest, EverythingElseIsRefusedAndLogged) {
    // The fifth entry begins with an accepted scheme and is still refused, so a check of the
    // prefix alone would not pass.
    for (const char* url :
         {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "$(reboot)",
          "https://example.com/; rm -rf ~", "mailto:someone@example.com", "ftp://example.com/", "-h", ""}) {
        SCOPED_TRACE(url);
        // Cleared per address so that the count of one belongs to this address. `started` is left
        // to add up, and the check after the loop covers the whole list.
        log.lines.clear();
        EXPECT_FALSE(Os::OpenUrl(url));
        EXPECT_EQ(log.lines.size(), 1u);
    }
    EXPECT_TRUE(started.empty());
}

TEST(LanguageOfLocaleTest, TakesTheLanguagePartOfALocaleName) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // The language ends at the first '_', '.' or '@' and comes back in lower case: "DE_de" gives
    // "de". "C" and "POSIX" name no language, and "12_34" has no letters before the '_', so these
    // give an empty text.
    const Case cases[] = {
        {"vi_VN.UTF-8", "vi"},   {"vi", "vi"},    {"en_GB@euro", "en"},
        {"fil_PH.UTF-8", "fil"}, {"DE_de", "de"}, {"C", ""},
        {"C.UTF-8", ""},         {"POSIX", ""},   {"", ""},
        {"12_34", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(Os::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST_F(SystemLanguageTest, FirstSetVariableWinsInLocaleOrder) {
    // The fixture has unset the three variables, so there is nothing to read yet. Each later
    // setenv adds a variable of higher rank while the lower ones stay set, which shows rank
    // deciding and not the latest change.
    EXPECT_EQ(Os::SystemLanguage(), "");
    setenv("LANG", "en_US.UTF-8", 1);
    EXPECT_EQ(Os::SystemLanguage(), "en");
    setenv("LC_MESSAGES", "vi_VN.UTF-8", 1);
    EXPECT_EQ(Os::SystemLanguage(), "vi");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Os::SystemLanguage(), "fr");
    setenv("LC_ALL", "", 1);  // set but empty: does not count
    EXPECT_EQ(Os::SystemLanguage(), "vi");
}
