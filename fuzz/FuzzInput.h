// What the fuzz targets share: a file of this process that holds the current input, for readers that
// take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// Writes `data` to `name` in a folder of this process (made on first use, removed at exit); returns
// the file's path.
std::filesystem::path WriteInput(const char* name, const uint8_t* data, std::size_t size);

}  // namespace fuzz
