// A screen-space UI layer: the root of a tree of RectTransforms, scaled from the phone's reference screen.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Overlay.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Graphic;
class RectTransform;

// Put it on a root object made with NewGameObject<RectTransform>. Its rectangle covers the screen, in
// units of the reference resolution: one canvas unit is scaleFactor() screen pixels. Layouts are built for
// 1080 × 1920 and match the width by default (a portrait game: rows of controls must fit across), so the
// 540 × 960 window shows them at half size; a taller window gains room at the top and bottom. Canvases
// draw by sortingOrder (then creation order); within one, in hierarchy order: later siblings on top.
// A Canvas under another canvas draws nothing of its own: its objects are part of the outer one.
class Canvas : public Overlay {
public:
    Vector2 referenceResolution{1080, 1920};
    // 0 scales by the width, 1 by the height; between, a geometric blend of the two.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFor(Vector2 screen) const;
    bool isRootCanvas() const;

    // Sizes a root canvas's rectangle to `screen` and lays out every RectTransform under it.
    void Fit(Vector2 screen);
    // The active and enabled graphics under this canvas, first drawn first, each with the screen rectangle
    // of the masks above it (none: uncut).
    void ForEachGraphic(const std::function<void(Graphic&, const std::optional<Rect>& clip)>& visit) const;

    void DrawOverlay(DrawList& list, Vector2 screenSize) override;

    // The root canvases of the loaded scenes that are active and enabled, first drawn first.
    static std::vector<Canvas*> RootCanvases();

protected:
    void Awake() override;
};

}  // namespace engine
