// The three data tables on any text: each reads its records or reports, in one line, why it cannot.
#include "FuzzInput.h"
#include "core/DataItemSupport.h"
#include "core/DataPlay.h"
#include "core/DataTile.h"
#include "platform/log/Log.h"
#include "platform/loop/Engine.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void ExpectOneLine(bool empty, const std::string& error) {
    if (error.find('\n') != std::string::npos) std::abort();
    if (!error.empty() && !empty) std::abort();  // nothing half-read is kept
}

// The tables look their pictures up in the run's sprite library, which lives in the run's engine.
void EnsureEngine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        engine::Log::SetSink([](engine::Log::Level, std::string_view) {});
        engine::EngineOptions options;
        options.headless = true;
        options.audio = false;
        options.openDisplay = false;
        return std::make_unique<engine::Engine>(options);
    }();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    EnsureEngine();
    const auto file = fuzz::WriteInput("table.json", data, size);
    std::string error;
    ExpectOneLine(tarrow::DataPlay::Load(file, &error).listParamPlay.empty(), error);
    error.clear();
    ExpectOneLine(tarrow::DataTile::Load(file, &error).listParamTile.empty(), error);
    error.clear();
    ExpectOneLine(tarrow::DataItemSupport::Load(file, &error).listItemSupport.empty(), error);
    return 0;
}
