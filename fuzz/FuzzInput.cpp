/*
 * Writes each input to a file in one temporary folder, which the first WriteInput makes and
 * RemoveFolder deletes at normal exit. An empty stored path means that the folder is not made yet.
 */
#include "FuzzInput.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace fuzz {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

std::filesystem::path WriteInput(const char* name, const uint8_t* data, std::size_t size) {
    if (Folder().empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tarrow-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        Folder() = pattern;
        // Registered after the stored path was constructed, so it runs before that path is
        // destroyed.
        std::atexit(RemoveFolder);
    }
    const std::filesystem::path file = Folder() / name;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                    static_cast<std::streamsize>(size));
    return file;
}

}  // namespace fuzz
