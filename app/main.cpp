// The tarrow program: reads the command line, opens a window or runs headless, and drives the frame loop.
#include "app/BalancePlot.h"
#include "app/Bot.h"
#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "app/Services.h"
#include "core/Config.h"
#include "core/SoundBank.h"
#include "level_play/GameLevel.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/os/Os.h"
#include "platform/resources/Resources.h"
#include "platform/scene/World.h"
#include "scenes/Scenes.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

int Fail(int status, const std::string& line) {
    std::fprintf(stderr, "tarrow: %s\n", line.c_str());
    return status;
}

// The script's text from its file or standard input; nullopt when it cannot be read.
std::optional<std::string> ReadScript(const std::string& path) {
    if (path == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

bool HasCommand(const tarrow::ScriptParse& script, const std::string& name) {
    for (const auto& c : script.commands)
        if (c.name == name) return true;
    return false;
}

// The renderer setting's word as the display's choice.
engine::WindowRenderer RendererSetting() {
    if (tarrow::Config::RENDERER == "software") return engine::WindowRenderer::Software;
    if (tarrow::Config::RENDERER == "accelerated") return engine::WindowRenderer::Accelerated;
    return engine::WindowRenderer::Auto;
}

int RunScript(engine::Engine& engine, const tarrow::ScriptParse& script, const std::string& source) {
    tarrow::ScriptDriver driver(engine, std::cout);
    const int status = driver.Run(script.commands, source);
    if (!driver.error().empty()) return Fail(status, driver.error());
    return status;
}

int RunSimulation(engine::Engine& engine, const tarrow::CommandLine& o) {
    tarrow::ScriptDriver driver(engine, std::cout);
    std::vector<tarrow::LevelSummary> summaries;
    // Without --levels: every level file there is, up to the last of the fifty.
    int last = o.levelsLast;
    if (!o.levelsGiven)
        while (last > o.levelsFirst &&
               !std::filesystem::exists(engine::Resources::assetsRoot() / ("Level/Level" + std::to_string(last) + ".txt")))
            --last;
    std::string error;
    for (const std::string& name : o.bots) {
        tarrow::Bot bot(driver, name);
        if (!bot.Simulate(o.levelsFirst, last, o.runs, summaries)) {
            error = bot.error();
            break;
        }
    }
    std::fputs((o.json ? tarrow::FormatJson(summaries) : tarrow::FormatTable(summaries)).c_str(), stdout);
    if (!error.empty()) return Fail(1, error);
    if (o.plot) {
        std::ofstream svg(*o.plot, std::ios::binary);
        if (!(svg << tarrow::PlotWinRates(summaries)) || !svg.flush())
            return Fail(1, "--plot: cannot write \"" + o.plot->string() + "\"");
    }
    return 0;
}

int Run(const tarrow::CommandLine& o, const char* executable) {
    std::filesystem::path assets = o.assets ? *o.assets : engine::Resources::FindAssetsRoot(executable);
    if (!std::filesystem::is_directory(assets))
        return Fail(2, "--assets: \"" + assets.string() + "\" is not a folder");
    engine::Resources::SetAssetsRoot(assets);
    tarrow::Services services(o);
    if (!services.error().empty()) return Fail(2, services.error());

    tarrow::ScriptParse script;
    const std::string source = o.script && *o.script != "-" ? *o.script : "stdin";
    if (o.script) {
        std::optional<std::string> text = ReadScript(*o.script);
        if (!text) return Fail(2, "--script: \"" + *o.script + "\" is not a readable file");
        script = tarrow::ParseScript(*text, source);
        if (!script.error.empty()) return Fail(1, script.error);
    }

    // The music is synthesised while the window opens; a run without a window never plays it.
    if (!o.headless) tarrow::SoundBank::RenderAhead();
    engine::EngineOptions options;
    if (!tarrow::Config::FONT_FILE.empty()) options.display.fontFile = tarrow::Config::FONT_FILE;
    // The bold texts are the display ones (tile numbers, titles, buttons): they take the rounded font the
    // game ships; a missing file falls back to DejaVu Sans in bold with a warning.
    else options.display.boldFontFile = assets / tarrow::kDisplayFont;
    options.headless = o.headless;
    options.display.aspect = tarrow::kGameAspect;
    if (o.window) std::tie(options.display.width, options.display.height) = *o.window;
    options.display.fitScreen = !o.window;  // a size asked for is kept, as screenshots need
    options.display.renderer = RendererSetting();
    options.audio = !o.headless;
    options.openDisplay = o.screenshot.has_value() || HasCommand(script, "screenshot");
    engine::Engine engine(options);
    if (!engine.startupError().empty()) return Fail(1, engine.startupError());
    // Nobody is at the screen of a headless run to see a browser; a script prints the address instead.
    if (o.headless)
        engine::Os::SetLauncher([](const std::vector<std::string>& argv) {
            engine::Log::Info("headless: not opening " + argv.back());
            return true;
        });

    if (o.level) {
        tarrow::GameLevel::levelStart = *o.level;
        tarrow::GameLevel::playAtOnce = true;
    }
    // A level asked for, and the bot, go straight to the play view; everything else opens on the start scene
    // and goes on through the menu (a script until it says `level N`).
    const std::string dataError =
        o.level || o.simulate ? tarrow::OpenPlayView(engine) : tarrow::OpenStartScene(engine);
    if (!dataError.empty()) return Fail(1, dataError);
    const tarrow::GameLevel* level = tarrow::GameLevel::Instance();
    if (o.headless && !o.script && level && !level->levelError.empty()) return Fail(1, level->levelError);

    if (o.script) return RunScript(engine, script, source);
    if (o.simulate) return RunSimulation(engine, o);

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
