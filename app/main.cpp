// The tarrow program: reads the command line, opens a window or runs headless, and drives the frame loop.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/Services.h"
#include "core/Config.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Scenes.h"

namespace {

int Fail(int status, const std::string& line) {
    std::fprintf(stderr, "tarrow: %s\n", line.c_str());
    return status;
}

int Run(const tarrow::CommandLine& o, const char* executable) {
    std::filesystem::path assets = o.assets ? *o.assets : engine::Resources::FindAssetsRoot(executable);
    if (!std::filesystem::is_directory(assets))
        return Fail(2, "--assets: \"" + assets.string() + "\" is not a folder");
    engine::Resources::SetAssetsRoot(assets);
    tarrow::Services services(o);
    if (!services.error().empty()) return Fail(2, services.error());

    engine::EngineOptions options;
    if (!tarrow::Config::FONT_FILE.empty()) options.display.fontFile = tarrow::Config::FONT_FILE;
    options.headless = o.headless;
    options.audio = !o.headless;
    options.openDisplay = o.screenshot.has_value();
    engine::Engine engine(options);
    if (!engine.startupError().empty()) return Fail(1, engine.startupError());

    tarrow::RegisterScenes(engine.world());
    engine.world().LoadScene(tarrow::kStartScene);
    engine.world().ProcessSceneSwitch();

    // A window plays until it is closed; headless and screenshot runs stop after their frames.
    const bool bounded = o.headless || o.screenshot || o.frames;
    const int frames = o.frames.value_or(1);
    for (int i = 0; !bounded || i < frames; ++i)
        if (!engine.Frame()) break;

    if (o.screenshot && !engine.display()->SaveScreenshot(*o.screenshot))
        return Fail(1, "cannot write the screenshot " + o.screenshot->string());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    tarrow::ParseResult parsed = tarrow::ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarrow: %s\n%s", parsed.error.c_str(), tarrow::Usage().c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(tarrow::Usage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("tarrow %s\n", TARROW_VERSION);
        return 0;
    }
    try {
        return Run(parsed.options, argv[0]);
    } catch (const std::exception& e) {
        return Fail(1, std::string("stopped by an error: ") + e.what());
    }
}
