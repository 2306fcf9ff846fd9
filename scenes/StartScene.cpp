/*
 * Builds the two splash scenes from one shared layout. AddSplash sets up the camera, the tile
 * backdrop, the canvas with its labels and the event system, then returns the progress bar. Each
 * builder hands that bar to its own loading component, which is what moves it. The start scene
 * alone adds the persistent managers, and does so before the splash.
 */
#include "scenes/StartScene.h"

#include "meta/GameLoading.h"
#include "meta/GameStart.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Art.h"
#include "scenes/PersistentManagers.h"
#include "scenes/Widgets.h"

namespace tarrow {
namespace {

using engine::Color;
using engine::NewGameObject;

// A board-like backdrop: rows of rounded tiles in the colours of the first tile kinds.
void AddBackdrop() {
    // The modulo 6 that picks a colour below must match the number of entries here.
    const Color colours[] = {Color::Hex(0x4FC3F7), Color::Hex(0x81C784), Color::Hex(0xFFD54F),
                             Color::Hex(0xFF8A65), Color::Hex(0xBA68C8), Color::Hex(0xF06292)};
    // One white-tintable picture shared by all the tiles; the renderers differ only in colour and
    // place.
    auto tile = Art::RoundedRect(130, 130, 22);
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 7; ++column) {
            // The gap moves one column right with each row: row 0 skips columns 1 and 5, row 1
            // skips 2 and 6, row 2 skips 3, row 3 skips 0 and 4.
            if ((row * 3 + column) % 4 == 1) continue;  // gaps, as a real board has
            auto* r = NewGameObject("Tile")->AddComponent<engine::SpriteRenderer>();
            r->sprite = tile;
            r->color = colours[(row + column) % 6];
            // Column 3 sits at x = 0, so the seven columns run evenly from -4.02 to 4.02; rows go
            // down from 5.4 to 1.38.
            r->transform().SetPosition({(column - 3) * 1.34f, 5.4f - row * 1.34f, 0});
        }
    }
}

engine::Text* AddText(engine::Transform& canvas, const char* name, const std::string& text, float y, float size,
                      bool bold) {
    auto* rect = engine::RectTransform::Of(*NewGameObject<engine::RectTransform>(name, &canvas));
    // With both anchors at the centre, the size delta is the label's full size and y counts from
    // the middle of the canvas.
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({1000, size * 1.6f});
    rect->SetAnchoredPosition({0, y});
    auto* label = rect->gameObject().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->bold = bold;
    return label;
}

// The title over the backdrop and, under it, the bar a loading routine fills.
engine::Slider* AddSplash(const std::string& note) {
    Widgets::AddMainCamera(Color::Hex(0x1E2433));
    AddBackdrop();

    engine::GameObject* canvas = NewGameObject<engine::RectTransform>("Canvas");
    canvas->AddComponent<engine::Canvas>();
    NewGameObject("EventSystem")->AddComponent<engine::EventSystem>();
    AddText(canvas->transform(), "Title", "Tarrow", -80, 160, true)->outlineColor = Color::Hex(0x0D1018);
    AddText(canvas->transform(), "Tagline", "Aim. Bounce. Break.", -260, 56, false)->color = Color::Hex(0xB0BEC5);
    AddText(canvas->transform(), "Note", note, -660, 44, false)->color = Color::Hex(0x78909C);
    return Widgets::AddProgressBar(canvas->transform(), "Sliderloading", {0, -760}, {760, 48});
}

}  // namespace

void BuildStartScene(engine::Scene&) {
    AddPersistentManagers();
    engine::Slider* bar = AddSplash("Opening the menu");
    // The bar is set only after AddComponent returns, so GameStart's constructor cannot use it.
    NewGameObject("GameStart")->AddComponent<GameStart>()->Sliderloading = bar;
}

void BuildLoadingScene(engine::Scene&) {
    engine::Slider* bar = AddSplash("Loading the levels");
    NewGameObject("GameLoading")->AddComponent<GameLoading>()->Sliderloading = bar;
}

}  // namespace tarrow
