/*
 * Keeps the app's files under one folder, taken from the override or else from the environment.
 * Reads and writes pass their name through Resolve, which refuses one that leads outside and
 * otherwise joins it to Path(), where the folder gets created. A write then fills a temporary file
 * beside the target, syncs it and renames it into place. A failed write is logged and reported; a
 * failed read just comes back empty.
 */
#include "platform/files/DataFolder.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

fs::path overridePath;
fs::path preparedPath;  // the last folder Path() created or tried to create

// Closes a POSIX file descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // The object owns its descriptor, and a copy would close the same number twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so a failing close (a lost delayed write) is reported.
    bool Close() {
        const int fd = fd_;
        // Forgotten whatever the close returns, so the destructor does not close a number that may
        // by then belong to another file.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

fs::path HomeFolder() {
    // An empty HOME counts as unset.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* account = ::getpwuid(::getuid()); account && account->pw_dir) return account->pw_dir;
    return fs::current_path();
}

// write() may take only part of the bytes: if it takes 4 of 10, the loop goes on with the other 6.
// A call interrupted by a signal is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

// Makes the rename itself durable: the folder's entry is what a crash would otherwise lose.
void SyncFolder(const fs::path& folder) {
    FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Returns the error that stopped the write, or none.
std::error_code WriteReplacing(const fs::path& target, std::string_view bytes) {
    // It sits in the target's own folder because rename() cannot cross file systems, and the
    // process id keeps two running copies from sharing one temporary file.
    const fs::path temporary = target.string() + ".tmp-" + std::to_string(::getpid());
    FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return {errno, std::generic_category()};
    // The order matters: the bytes must be on disk before the rename puts them in the old file's
    // place. The first step to fail skips the rest, so the old file stays as it was.
    if (!WriteAll(fd.get(), bytes) || ::fsync(fd.get()) != 0 || !fd.Close() ||
        ::rename(temporary.c_str(), target.c_str()) != 0) {
        // Saved before the unlink, which may change errno.
        const std::error_code error(errno, std::generic_category());
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(target.parent_path());
    return {};
}

}  // namespace

void DataFolder::SetOverride(fs::path folder) {
    overridePath = std::move(folder);
}

fs::path DataFolder::DefaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute())
        return fs::path(xdg) / "tarrow";
    return HomeFolder() / ".local" / "share" / "tarrow";
}

fs::path DataFolder::Path() {
    fs::path folder = overridePath.empty() ? DefaultPath() : overridePath;
    if (folder != preparedPath) {
        // Recorded before the attempt, so a folder that cannot be created is not tried and logged
        // again on each call.
        preparedPath = folder;
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) Log::Error("data folder " + folder.string() + ": cannot create it: " + error.message());
    }
    return folder;
}

std::optional<fs::path> DataFolder::Resolve(std::string_view name) {
    const fs::path relative(name);
    if (name.empty() || name.find('\0') != std::string_view::npos || relative.has_root_path()) return {};
    for (const fs::path& part : relative)
        if (part == "..") return {};
    // "saves/" has an empty filename and "saves/." has ".", so neither names a file.
    const fs::path file = relative.filename();
    if (file.empty() || file == ".") return {};
    return Path() / relative;
}

std::optional<std::string> DataFolder::ReadFile(std::string_view name) {
    const std::optional<fs::path> path = Resolve(name);
    if (!path) return {};
    std::ifstream in(*path, std::ios::binary);
    if (!in) return {};
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return {};
    return std::move(content).str();
}

bool DataFolder::WriteFile(std::string_view name, std::string_view bytes) {
    const std::optional<fs::path> path = Resolve(name);
    if (!path) {
        Log::Error("data folder: refused to write \"" + std::string(name) + "\": the name leaves the folder");
        return false;
    }
    std::error_code error;
    fs::create_directories(path->parent_path(), error);
    if (!error) error = WriteReplacing(*path, bytes);
    if (error) Log::Error("data folder: cannot write " + path->string() + ": " + error.message());
    return !error;
}

}  // namespace engine
