// A UI layer: the root of a tree of RectTransforms, either over the screen, scaled from the phone's reference
// screen, or placed in the world and seen through a camera.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/render/Overlay.h"
#include "platform/scene/Object.h"

#include <functional>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class Graphic;
class RectTransform;

// Put it on a root object made with NewGameObject<RectTransform>. Its rectangle covers the screen, in
// units of the reference resolution: one canvas unit is scaleFactor() screen pixels. Layouts are built for
// 1080 × 1920 and match the width by default (a portrait game: rows of controls must fit across), so the
// 540 × 960 window shows them at half size; a taller window gains room at the top and bottom. Canvases
// draw by sortingOrder (then creation order); within one, in hierarchy order: later siblings on top.
// A Canvas under another canvas draws nothing of its own: its objects are part of the outer one.
//
// A world-space canvas keeps its own size (set its root's sizeDelta) and stands in the world at
// worldPosition, worldUnitsPerUnit world units to a canvas unit, seen through worldCamera (the main camera
// when empty): it is laid out anew on the screen wherever the camera looks, so its controls draw and take
// touches as screen controls do, only in the world's place.
class Canvas : public Overlay {
public:
    enum class RenderMode { ScreenSpace, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpace;
    Vector2 worldPosition;
    float worldUnitsPerUnit = 0.01f;
    Ref<Camera> worldCamera;

    Vector2 referenceResolution{1080, 1920};
    // 0 scales by the width, 1 by the height; between, a geometric blend of the two.
    float matchWidthOrHeight = 0;

    // Screen pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFor(Vector2 screen) const;
    bool isRootCanvas() const;

    // Sizes a root canvas's rectangle to `screen` (world space: places it where its camera shows it) and lays
    // out every RectTransform under it.
    void Fit(Vector2 screen);
    // Fit without laying out the objects under the root: each rectangle's own readers bring it in line when
    // asked, which is all a hit test needs; false when the canvas is no root or nothing sees it.
    bool FitRoot(Vector2 screen);
    // Where a point of this canvas's tree stands in the world, from its place at the last layout; a
    // screen-space canvas answers with the point on the screen.
    Vector2 WorldPointOf(const Transform& node) const;
    // The active and enabled graphics under this canvas, first drawn first, each with the screen rectangle
    // of the masks above it (none: uncut).
    void ForEachGraphic(const std::function<void(Graphic&, const std::optional<Rect>& clip)>& visit) const;

    void DrawOverlay(DrawList& list, Vector2 screenSize) override;

    // The root canvases of the loaded scenes that are active and enabled, first drawn first.
    static std::vector<Canvas*> RootCanvases();

protected:
    void Awake() override;
    // A world-space canvas follows its camera every frame, so its controls' screen places are current
    // between frames as well as when drawn.
    void LateUpdate() override;
};

}  // namespace engine
