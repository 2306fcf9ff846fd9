// Reading JSON at the boundary: a document comes back, a broken or too deeply nested one ends as one
// warning naming its source.
#include "platform/net/Json.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

// Checks parsing through entry points that differ in how they report failure: ParseJson logs it
// under the given origin, TryParseJson only returns an empty optional, and ReadJson and
// ReadJsonFile hand back the problem as text. A LogCapture is made before the calls it watches,
// and its lines are counted afterwards.
TEST(JsonTest, ReadsADocument) {
    LogCapture log;
    std::optional<nlohmann::json> document = ParseJson(R"({"maxver": 101, "list": [1, 2]})", "test");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ((*document)["maxver"], 101);
    EXPECT_EQ((*document)["list"].size(), 2u);
    EXPECT_TRUE(log.lines.empty());
}

TEST(JsonTest, NestingUpToTheBoundIsRead) {
    // 64 nested arrays are the deepest accepted; the next test shows 65 refused.
    std::optional<nlohmann::json> document = TryParseJson(std::string(64, '[') + std::string(64, ']'));
    ASSERT_TRUE(document.has_value());
    EXPECT_TRUE(document->is_array());
}

TEST(JsonTest, BrokenTextGivesNothingAndOneWarningNamingTheOrigin) {
    const std::string deep = std::string(65, '[') + std::string(65, ']');
    // In order: empty, cut off, not JSON, text after the value, a number too large for a double,
    // one level too deep, and 100000 unclosed arrays.
    for (const std::string& text : {std::string(), std::string("{\"maxver\": "),
                                    std::string("<html>502 Bad Gateway</html>"), std::string("{} trailing"),
                                    std::string("{\"maxver\": 1e999}"), deep, "{\"a\":" + std::string(100000, '[')}) {
        SCOPED_TRACE(text.substr(0, 40));
        LogCapture log;
        EXPECT_FALSE(ParseJson(text, "http://127.0.0.1/getverupdate").has_value());
        EXPECT_FALSE(TryParseJson(text).has_value());
        // Counted after both calls, so the single line also shows that TryParseJson logs nothing.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("http://127.0.0.1/getverupdate"), std::string::npos) << log.lines[0];
    }
}

TEST(JsonTest, AFileThatCannotBeReadOrParsedSaysWhyInOneLine) {
    EXPECT_EQ(ReadJsonFile("/nonexistent/settings.json").problem, "cannot be read");
    const JsonRead broken = ReadJson("{\"a\": ");
    EXPECT_FALSE(broken.document.has_value());
    // Searching backwards from index 0 can match only there, which makes this a prefix test.
    EXPECT_EQ(broken.problem.rfind("not valid JSON (", 0), 0u) << broken.problem;
    EXPECT_EQ(broken.problem.find("json.exception"), std::string::npos) << "the library's tag is dropped";
    EXPECT_EQ(broken.problem.find('\n'), std::string::npos);
    EXPECT_EQ(ReadJson("[1]").problem, "");
}
