// Window and off-screen displays over SDL, and the translation of SDL's pointer events into Input.
#include "platform/render/SdlDisplay.h"

#include "platform/input/Input.h"
#include "platform/render/Screen.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

const char* const kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kDefaultBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

FontFiles FontsFor(const DisplayOptions& options) {
    if (options.fontFile.empty())
        return {kDefaultFont, options.boldFontFile.empty() ? kDefaultBoldFont : options.boldFontFile};
    return {options.fontFile, options.boldFontFile};
}

// The asked size, shrunk keeping its shape until it fits the usable part of the first screen with room
// for the window's frame, so a window never opens partly off screen.
SDL_Point FittedWindowSize(const DisplayOptions& options) {
    const float w = static_cast<float>(std::max(options.width, 1)), h = static_cast<float>(std::max(options.height, 1));
    SDL_Rect usable{};
    if (!options.fitScreen || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        return {static_cast<int>(w), static_cast<int>(h)};
    const float frame = 0.92f;
    const float scale = std::min({1.f, usable.w * frame / w, usable.h * frame / h});
    return {std::max(1, static_cast<int>(w * scale)), std::max(1, static_cast<int>(h * scale))};
}

std::string WindowError() {
    return std::string("cannot open a window: ") + SDL_GetError() + "; run with --headless";
}

// Without a graphics device GL is drawn by the processor (Mesa's llvmpipe): it takes longer to open, holds
// tens of megabytes more and draws a frame slower than SDL's own renderer, so `auto` takes SDL's there.
// A device that can render shows as a DRM render node, or NVIDIA's own control device.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ignored))
        if (entry.path().filename().string().starts_with("renderD")) return true;
    return std::filesystem::exists("/dev/nvidiactl", ignored);
#else
    return true;
#endif
}

WindowRenderer Resolve(WindowRenderer asked) {
    return asked == WindowRenderer::Auto && !HasGraphicsDevice() ? WindowRenderer::Software : asked;
}

// Hints are the process's: each window sets or clears both, so one asked for later does not inherit them.
void HintRenderer(WindowRenderer renderer) {
    if (renderer == WindowRenderer::Software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        // Without this SDL backs the window's own surface with a GL texture, and GL loads after all.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
}

SDL_Renderer* CreateRenderer(SDL_Window* window, WindowRenderer renderer) {
    if (renderer == WindowRenderer::Software) return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    SDL_Renderer* accelerated =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (accelerated || renderer == WindowRenderer::Accelerated) return accelerated;
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

SdlDisplay::~SdlDisplay() {
    painter_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (target_) SDL_FreeSurface(target_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (ttfStarted_) TTF_Quit();
}

bool SdlDisplay::StartFonts(const DisplayOptions& options, std::string* error) {
    if (TTF_Init() != 0) {
        *error = std::string("cannot start the font renderer: ") + TTF_GetError();
        return false;
    }
    ttfStarted_ = true;
    fonts_ = FontsFor(options);
    return TextCache::Probe(fonts_, error);
}

void SdlDisplay::Finish() {
    painter_ = std::make_unique<SdlPainter>(renderer_, fonts_);
    UpdateScreenSize();
}

std::unique_ptr<SdlDisplay> SdlDisplay::OpenHeadless(const DisplayOptions& options, std::string* error) {
    auto display = std::make_unique<SdlDisplay>(Passkey{});
    if (!display->StartFonts(options, error)) return nullptr;
    display->target_ = SDL_CreateRGBSurfaceWithFormat(
        0, std::max(options.width, 1), std::max(options.height, 1), 32, SDL_PIXELFORMAT_RGBA32);
    if (display->target_) display->renderer_ = SDL_CreateSoftwareRenderer(display->target_);
    if (!display->renderer_) {
        *error = std::string("cannot make the off-screen renderer: ") + SDL_GetError();
        return nullptr;
    }
    display->Finish();
    return display;
}

bool SdlDisplay::OpenWindowAndRenderer(const DisplayOptions& options, std::string* error) {
    // A touch must not also press the mouse, nor the mouse make a touch: Input gets each once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const WindowRenderer renderer = Resolve(options.renderer);
    HintRenderer(renderer);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        *error = WindowError();
        return false;
    }
    videoStarted_ = true;
    const SDL_Point size = FittedWindowSize(options);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_) renderer_ = CreateRenderer(window_, renderer);
    if (!renderer_)
        *error = window_ && renderer == WindowRenderer::Accelerated
                     ? std::string("cannot open an accelerated renderer: ") + SDL_GetError() +
                           "; set renderer to auto or software"
                     : WindowError();
    return renderer_ != nullptr;
}

std::unique_ptr<SdlDisplay> SdlDisplay::OpenWindow(const DisplayOptions& options, std::string* error) {
    auto display = std::make_unique<SdlDisplay>(Passkey{});
    if (!display->StartFonts(options, error) || !display->OpenWindowAndRenderer(options, error))
        return nullptr;
    display->Finish();
    return display;
}

void SdlDisplay::UpdateScreenSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    size_ = {static_cast<float>(std::max(w, 1)), static_cast<float>(std::max(h, 1))};
    Screen::SetWindowSize(w, h);
}

std::string SdlDisplay::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "";
}

Vector2 SdlDisplay::FromWindow(int x, int y) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = size_.x / std::max(w, 1), sy = size_.y / std::max(h, 1);
    return Screen::FromWindow({(x + 0.5f) * sx, size_.y - (y + 0.5f) * sy});
}

void SdlDisplay::ToggleFullScreen() {
    const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    UpdateScreenSize();
}

int SdlDisplay::FingerId(SDL_FingerID finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; }))
        ++id;
    fingers_[finger] = id;
    return id;
}

void SdlDisplay::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) open_ = false;
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && !event.key.repeat) ToggleFullScreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                Input::InjectMouseDown(FromWindow(event.button.x, event.button.y));
            else
                Input::InjectMouseUp(FromWindow(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                Input::InjectMouseMove(FromWindow(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vector2 at = Screen::FromWindow(
                {event.tfinger.x * size_.x, (1 - event.tfinger.y) * size_.y});  // x, y are 0..1 of the window
            int id = FingerId(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN) Input::InjectTouchDown(id, at);
            if (event.type == SDL_FINGERMOTION) Input::InjectTouchMove(id, at);
            if (event.type == SDL_FINGERUP) {
                Input::InjectTouchUp(id, at);
                fingers_.erase(event.tfinger.fingerId);
            }
            break;
        }
        default:
            break;
    }
}

bool SdlDisplay::PumpEvents() {
    if (!window_) return true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    return open_;
}

void SdlDisplay::Present() {
    if (!window_) return;  // headless frames are drawn only when captured
    painter_->DrawFrame();
    SDL_RenderPresent(renderer_);
}

bool SdlDisplay::SaveScreenshot(const std::filesystem::path& file) {
    return painter_->SaveFrame(file);
}

}  // namespace engine
