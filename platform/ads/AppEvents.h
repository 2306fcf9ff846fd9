// The app-events service of the ad platform: initialised once, told each time the app is activated.
#pragma once

#include <functional>

namespace engine {

class AppEvents {
public:
    virtual ~AppEvents() = default;
    virtual bool IsInitialized() const = 0;
    // Starts the service; `done` runs on the main thread once it is ready.
    virtual void Init(std::function<void()> done) = 0;
    // Reports that the app has been activated.
    virtual void ActivateApp() = 0;
};

// A desktop has no such service: it is ready at once and counts the activations in the log.
class DesktopAppEvents : public AppEvents {
public:
    bool IsInitialized() const override { return initialised; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

    bool initialised = false;
    int activations = 0;
};

}  // namespace engine
