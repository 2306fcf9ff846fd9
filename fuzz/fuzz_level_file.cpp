// The level file parser on any text: it accepts a file inside the ranges or refuses it in one line.
#include "board/LevelFile.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tarrow::LevelFileResult result = tarrow::ParseLevelFile(text, "Level/Level1");
    if (result.level.has_value() == !result.error.empty()) std::abort();  // exactly one of the two
    if (result.error.find('\n') != std::string::npos) std::abort();
    if (result.level && result.level->total > 0 && result.level->Bag().Weight() <= 0) std::abort();
    return 0;
}
