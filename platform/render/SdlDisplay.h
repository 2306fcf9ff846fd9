// The SDL display: a resizable window with mouse and touch, or an off-screen software surface.
#pragma once

#include "platform/render/Display.h"
#include "platform/render/SdlPainter.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <string>

namespace engine {

class SdlDisplay final : public Display {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Null with `error` set to one line when the font, the window or its renderer cannot be opened.
    static std::unique_ptr<SdlDisplay> OpenWindow(const DisplayOptions& options, std::string* error);
    static std::unique_ptr<SdlDisplay> OpenHeadless(const DisplayOptions& options, std::string* error);
    explicit SdlDisplay(Passkey) {}
    ~SdlDisplay() override;

    Vector2 screenSize() const override { return size_; }
    std::string rendererName() const override;
    bool PumpEvents() override;
    void Present() override;
    bool SaveScreenshot(const std::filesystem::path& file) override;

private:
    bool StartFonts(const DisplayOptions& options, std::string* error);
    bool OpenWindowAndRenderer(const DisplayOptions& options, std::string* error);
    void Finish();
    void UpdateScreenSize();
    void HandleEvent(const SDL_Event& event);
    // Window coordinates (top-left origin, window points) to game-area pixels.
    Vector2 FromWindow(int x, int y) const;
    // F11: full screen on the desktop's resolution, and back to the window.
    void ToggleFullScreen();
    // Small finger ids, lowest free first, as a phone numbers its touches.
    int FingerId(SDL_FingerID finger);

    bool ttfStarted_ = false;
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;   // null when headless
    SDL_Surface* target_ = nullptr;  // the headless frame; null with a window
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlPainter> painter_;
    FontFiles fonts_;
    Vector2 size_;
    std::map<SDL_FingerID, int> fingers_;
    bool open_ = true;
};

}  // namespace engine
