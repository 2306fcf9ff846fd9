// The local services server's command line: devserver [--port N] [--data DIR] [--keep-alive SECONDS].
#include "tools/devserver/DevServer.h"

#include <charconv>
#include <cstdio>
#include <iostream>
#include <string_view>

namespace {

const char* const kUsage =
    "usage: devserver [--port N] [--data DIR] [--keep-alive SECONDS]\n"
    "  --port N               listen on 127.0.0.1:N; 0 (the default) takes a free port\n"
    "  --data DIR             the folder of sample data (default tools/devserver/sample)\n"
    "  --keep-alive SECONDS   pause after which an idle event stream gets a keep-alive (default 30)\n";

// The whole text has to be a number: from_chars stops at the first character it can't use, so
// "80x" leaves `end` short and fails. NaN fails both range comparisons. `value` may already be
// overwritten when this returns false.
bool ReadNumber(std::string_view text, double& value, double lowest, double highest) {
    auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), value);
    return problem == std::errc{} && end == text.data() + text.size() && value >= lowest && value <= highest;
}

}  // namespace

int main(int argc, char** argv) {
    double port = 0;
    double keepAlive = 30;
    std::string data = "tools/devserver/sample";
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        // A flag that comes last has a null `value` and is refused before anything reads it. The
        // range check runs ahead of int(port), so the cast always fits; 80.5 is then refused
        // because it differs from 80. The comma expression stores the folder and yields true.
        bool good = value && ((flag == "--port" && ReadNumber(value, port, 0, 65535) && port == int(port)) ||
                              (flag == "--keep-alive" && ReadNumber(value, keepAlive, 0.05, 3600)) ||
                              (flag == "--data" && (data = value, true)));
        if (!good) {
            std::cerr << "devserver: bad or incomplete flag " << flag << "\n" << kUsage;
            return 2;
        }
        // Steps over the value just used; a repeated flag overrides the earlier one.
        ++i;
    }
    devserver::DevServer server(data);
    if (!server.error().empty()) {
        std::cerr << "devserver: " << server.error() << "\n";
        return 1;
    }
    server.SetKeepAliveSeconds(keepAlive);
    int bound = server.Bind(static_cast<int>(port));
    if (bound < 0) {
        std::cerr << "devserver: cannot listen on 127.0.0.1:" << port << "\n";
        return 1;
    }
    // With --port 0 this line is how the caller learns the port; endl flushes it before Run
    // blocks.
    std::cout << "http://127.0.0.1:" << bound << std::endl;
    server.Run();
    return 0;
}
