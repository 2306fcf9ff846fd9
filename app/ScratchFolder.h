// The data folder of a run that keeps nothing: made in the temp folder and gone when the run ends,
// however it ends.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>

namespace tarrow {

// A killed run runs no destructor, so a small cleaner process made with the folder waits for this
// process to end (its end of a pipe closes then, whatever the cause) and removes the folder.
class ScratchFolder {
public:
    // A fresh tarrow-run-XXXXXX in the temp folder with its cleaner; null when it cannot be made.
    static std::unique_ptr<ScratchFolder> Make();
    // Removes the folder now; the cleaner then finds nothing left to do.
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    ScratchFolder(std::filesystem::path path, int cleanerPipe) : path_(std::move(path)), cleanerPipe_(cleanerPipe) {}

    std::filesystem::path path_;
    int cleanerPipe_;  // our end; the cleaner reads end-of-file from it once we are gone
};

}  // namespace tarrow
