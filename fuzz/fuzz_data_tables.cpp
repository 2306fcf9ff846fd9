// The three data tables on any text: each reads its records or reports, in one line, why it cannot.
#include "FuzzInput.h"
#include "core/DataItemSupport.h"
#include "core/DataPlay.h"
#include "core/DataTile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ExpectOneLine(bool empty, const std::string& error) {
    if (error.find('\n') != std::string::npos) std::abort();
    if (!error.empty() && !empty) std::abort();  // nothing half-read is kept
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto file = fuzz::WriteInput("table.json", data, size);
    std::string error;
    ExpectOneLine(tarrow::DataPlay::Load(file, &error).listParamPlay.empty(), error);
    error.clear();
    ExpectOneLine(tarrow::DataTile::Load(file, &error).listParamTile.empty(), error);
    error.clear();
    ExpectOneLine(tarrow::DataItemSupport::Load(file, &error).listItemSupport.empty(), error);
    return 0;
}
