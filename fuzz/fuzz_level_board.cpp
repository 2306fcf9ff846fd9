// A level file loaded into the play view's board and played until the gun takes aim: a file the parser
// accepts is drawn, brought in and opens the gun (or ends the level) within a minute of game time.
#include "FuzzInput.h"
#include "app/ScriptDriver.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "scenes/Scenes.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace {

engine::Engine& Game() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::Resources::SetAssetsRoot(TARROW_SOURCE_ASSETS);
        engine::EngineOptions options;
        options.headless = true;
        options.audio = false;
        options.openDisplay = false;
        auto made = std::make_unique<engine::Engine>(options);
        if (!tarrow::OpenPlayView(*made).empty()) std::abort();
        return made;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    engine::Engine& engine = Game();
    engine::Resources::OverrideText("Level/Level99", fuzz::WriteInput("Level99.txt", data, size));
    std::ostringstream out;
    tarrow::ScriptDriver driver(engine, out);
    if (!driver.StartLevel(99)) return 0;  // refused
    if (!driver.WaitAim(60)) std::abort();  // an accepted level that never lets the player shoot
    return 0;
}
