// Orders cameras, world renderers and overlays the way the frame is painted.
#include "platform/render/FrameBuilder.h"

#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
std::vector<T*> ActiveAndEnabled() {
    std::vector<T*> found = FindObjectsOfType<T>();
    std::erase_if(found, [](T* c) { return !c->isActiveAndEnabled(); });
    return found;
}

std::vector<Renderer*> SortedRenderers() {
    std::vector<Renderer*> renderers = ActiveAndEnabled<Renderer>();
    // Stable, so renderers equal in layer and order keep the order they were found in and don't
    // swap between frames.
    std::stable_sort(renderers.begin(), renderers.end(), [](const Renderer* a, const Renderer* b) {
        if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
        return a->sortingOrder < b->sortingOrder;
    });
    return renderers;
}

}  // namespace

// Paints back to front: later entries in the list cover earlier ones, so the overlays end up above
// every camera's view.
void FrameBuilder::Build(DrawList& list, Vector2 screenSize) {
    std::vector<Renderer*> renderers = SortedRenderers();
    for (Camera* camera : Camera::allCameras()) {
        // Cleared before the origin is set, so a shaken camera's background still covers the whole
        // screen.
        if (camera->clearFlags == CameraClearFlags::SolidColor)
            list.Quad(nullptr, Rect{0, 0, screenSize.x, screenSize.y}, camera->backgroundColor);
        // The offset is in world units and the list in pixels: 0.5 units at 96 pixels per unit
        // shifts the picture by 48.
        list.SetOrigin(camera->drawOffset * camera->pixelsPerUnit());
        for (Renderer* renderer : renderers)
            if (camera->Draws(renderer->gameObject())) renderer->Draw(list, *camera);
        // Without this reset the next camera's background and the overlays would be shifted as
        // well.
        list.SetOrigin({});
    }
    std::vector<Overlay*> overlays = ActiveAndEnabled<Overlay>();
    std::stable_sort(overlays.begin(), overlays.end(),
                     [](const Overlay* a, const Overlay* b) { return a->sortingOrder < b->sortingOrder; });
    for (Overlay* overlay : overlays) overlay->DrawOverlay(list, screenSize);
}

}  // namespace engine
