// The desktop's app events: logged, nothing sent anywhere.
#include "platform/ads/DesktopAppEvents.h"

#include "platform/log/Log.h"
#include "platform/loop/MainThread.h"

#include <string>
#include <utility>

namespace engine {

void DesktopAppEvents::Init(std::function<void()> done) {
    initialised = true;
    if (done) MainThread::Post(std::move(done));
}

void DesktopAppEvents::ActivateApp() {
    ++activations;
    Log::Info("app events: activation " + std::to_string(activations));
}

}  // namespace engine
