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
    if (!::mkdtemp(pattern.data())) return nullptr;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0) {
        ::rmdir(pattern.c_str());
        return nullptr;
    }
    const pid_t cleaner = ::fork();
    if (cleaner == 0) {
        ::close(ends[1]);
        Clean(pattern.c_str(), ends[0]);
    }
    ::close(ends[0]);
    if (cleaner < 0) {
        ::close(ends[1]);
        ::rmdir(pattern.c_str());
        return nullptr;
    }
    // Nobody waits for the cleaner: it outlives us, and init takes it when we are gone.
    return std::unique_ptr<ScratchFolder>(new ScratchFolder(pattern, ends[1]));
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    ::close(cleanerPipe_);
}

}  // namespace tarrow
