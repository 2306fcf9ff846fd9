// Opening the SDL display in its two forms, and the current-display lookup.
#include "platform/render/Display.h"

#include "platform/render/SdlDisplay.h"

namespace engine {
namespace {
// Not owned: the caller holds the display, and the destructor clears this pointer.
Display* current = nullptr;
}

Display::Display() = default;
Display::~Display() {
    // Closing an older display must not unset a newer one that has taken its place.
    if (current == this) current = nullptr;
}

std::unique_ptr<Display> Display::OpenWindow(const DisplayOptions& options, std::string* error) {
    std::unique_ptr<Display> display = SdlDisplay::OpenWindow(options, error);
    // A failed open leaves the previous display current. Set before returning, while the pointer
    // is still held here.
    if (display) current = display.get();
    return display;
}

std::unique_ptr<Display> Display::OpenHeadless(const DisplayOptions& options, std::string* error) {
    std::unique_ptr<Display> display = SdlDisplay::OpenHeadless(options, error);
    if (display) current = display.get();
    return display;
}

Display* Display::Current() {
    return current;
}

}  // namespace engine
