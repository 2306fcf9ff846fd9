#include "app/ScratchFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace tarrow {
namespace {

// The cleaner: only calls that are safe after fork, then rm in place of itself.
[[noreturn]] void Clean(const char* folder, int pipeEnd) {
    // Out of the run's session, so a Ctrl-C or a signal to the run's group leaves it to do its job.
    ::setsid();
    const int null = ::open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) ::dup2(null, fd);
    char byte;
    while (::read(pipeEnd, &byte, 1) < 0 && errno == EINTR) {
    }
    ::execl("/bin/rm", "rm", "-rf", "--", folder, static_cast<char*>(nullptr));
    ::_exit(1);
}

}  // namespace

std::unique_ptr<ScratchFolder> ScratchFolder::Make() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tarrow-run-XXXXXX").string();
    // The cleaner makes the folder itself and tells us its name: a kill at any moment after the folder
    // exists finds the cleaner already waiting.
    int life[2], name[2];
    if (::pipe2(life, O_CLOEXEC) != 0) return nullptr;
    if (::pipe2(name, O_CLOEXEC) != 0) {
        ::close(life[0]);
        ::close(life[1]);
        return nullptr;
    }
    const pid_t cleaner = ::fork();
    if (cleaner == 0) {
        ::close(life[1]);
        ::close(name[0]);
        if (!::mkdtemp(pattern.data())) ::_exit(1);
        ssize_t written = 0;
        while (written < static_cast<ssize_t>(pattern.size())) {
            const ssize_t n = ::write(name[1], pattern.data() + written, pattern.size() - written);
            if (n < 0 && errno != EINTR) break;
            if (n > 0) written += n;
        }
        ::close(name[1]);
        Clean(pattern.c_str(), life[0]);
    }
    ::close(life[0]);
    ::close(name[1]);
    std::string folder;
    char buffer[256];
    for (ssize_t n; cleaner > 0 && (n = ::read(name[0], buffer, sizeof buffer)) != 0;)
        if (n > 0) folder.append(buffer, static_cast<std::size_t>(n));
        else if (errno != EINTR) break;
    ::close(name[0]);
    if (folder.size() != pattern.size()) {  // no cleaner, or it could not make the folder
        ::close(life[1]);
        return nullptr;
    }
    // Nobody waits for the cleaner: it outlives us, and init takes it when we are gone.
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(folder, life[1]));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ::close(cleanerPipe_);
}

}  // namespace tarrow
