// The script parser on any text: it returns the commands or one line naming the first bad one.
#include "app/ScriptParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tarrow::ScriptParse parsed = tarrow::ParseScript(text, "fuzz.txt");
    if (parsed.error.find('\n') != std::string::npos) std::abort();
    return 0;
}
