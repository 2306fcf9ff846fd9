// The main thread's queue, guarded by one mutex: the only lock, so no service thread touches game state.
#include "platform/loop/MainThread.h"

#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {

std::mutex guard;
std::vector<std::function<void()>> queued;

}  // namespace

void MainThread::Post(std::function<void()> work) {
    std::lock_guard lock(guard);
    queued.push_back(std::move(work));
}

void MainThread::RunPending() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(guard);
        due.swap(queued);
    }
    for (std::function<void()>& work : due) work();
}

void MainThread::Clear() {
    std::lock_guard lock(guard);
    queued.clear();
}

}  // namespace engine
