// Where frames go: a desktop window, or an off-screen surface when headless. Both can save a PNG.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// Which of SDL's renderers draws a window.
enum class WindowRenderer {
    Auto,         // the graphics card's, else SDL's own; SDL's own where the machine has no graphics device
    Accelerated,  // the graphics card's, or no window
    Software,     // SDL's own, window surface and all: no GL library is loaded
};

struct DisplayOptions {
    int width = 540;
    int height = 960;
    // Width over height the game area keeps inside the window (bars fill the rest); 0 fills the window.
    float aspect = 0;
    // A window larger than the screen's usable part opens smaller, keeping its shape; off: exactly the size.
    bool fitScreen = true;
    std::string title = "Tarrow";
    WindowRenderer renderer = WindowRenderer::Auto;
    std::filesystem::path fontFile;  // TTF used for every text; empty: the system's DejaVu Sans
    // The bold texts' TTF; empty: DejaVu Sans Bold with the default font, else fontFile in bold.
    std::filesystem::path boldFontFile;
};

class Display {
public:
    virtual ~Display();

    // A resizable window; null with `error` set to one line naming the cause and what to do.
    static std::unique_ptr<Display> OpenWindow(const DisplayOptions& options, std::string* error);
    // No window: draws with SDL's software renderer, and only when a frame is captured. Null with `error`
    // set to one line when it cannot (for example when the font is missing).
    static std::unique_ptr<Display> OpenHeadless(const DisplayOptions& options, std::string* error);
    // The display opened last and still open, or null.
    static Display* Current();

    virtual Vector2 screenSize() const = 0;
    // SDL's name for the renderer drawing the frames: "software", "opengl", "opengles2", ….
    virtual std::string rendererName() const = 0;
    // Feeds window and pointer events into Input; false once the player has closed the window.
    virtual bool PumpEvents() = 0;
    // Draws the frame from the loaded scenes' cameras, renderers and overlays, and shows it.
    virtual void Present() = 0;
    // Draws the current frame and writes it as a PNG; false with a logged line when it cannot.
    virtual bool SaveScreenshot(const std::filesystem::path& file) = 0;

protected:
    Display();
};

}  // namespace engine
