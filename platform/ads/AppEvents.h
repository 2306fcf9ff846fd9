// The app-events service of the ad platform: initialised once, told each time the app is activated.
#pragma once

#include <functional>

namespace engine {

class AppEvents {
public:
    virtual ~AppEvents() = default;
    // The service has been started and is ready.
    virtual bool IsInitialized() const = 0;
    // Starts the service; `done` runs on the main thread once it is ready.
    virtual void Init(std::function<void()> done) = 0;
    // Reports that the app has been activated.
    virtual void ActivateApp() = 0;
};

}  // namespace engine
