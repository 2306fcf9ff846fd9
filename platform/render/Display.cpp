#include "platform/render/Display.h"

namespace engine {

std::unique_ptr<Display> Display::OpenWindow(const DisplayOptions&, std::string* error) {
    *error = "no window backend yet";
    return nullptr;
}
std::unique_ptr<Display> Display::OpenHeadless(const DisplayOptions&, std::string* error) {
    *error = "no headless backend yet";
    return nullptr;
}
Display* Display::Current() { return nullptr; }

}  // namespace engine
