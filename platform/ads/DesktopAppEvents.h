// The app-events service on a desktop, which has none: ready at once, activations counted in the log.
#pragma once

#include "platform/ads/AppEvents.h"

#include <functional>

namespace engine {

class DesktopAppEvents : public AppEvents {
public:
    bool IsInitialized() const override { return initialised; }
    void Init(std::function<void()> done) override;
    void ActivateApp() override;

    bool initialised = false;
    int activations = 0;  // reported since it was made
};

}  // namespace engine
