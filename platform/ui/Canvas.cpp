// Fitting a canvas to the screen, walking its graphics in drawing order, and drawing them.
#include "platform/ui/Canvas.h"

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <typeinfo>
#include <unordered_map>

namespace engine {
namespace {

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// What a component is to the walk, as bits.
constexpr unsigned kGraphic = 1, kMask = 2, kCanvas = 4;

// Found by casts once per class: the hit test of every aiming frame asks it of every component of the UI,
// and a cast that fails is dear.
unsigned RoleOf(const Component& c) {
    static std::unordered_map<const std::type_info*, unsigned> known;
    auto [it, fresh] = known.try_emplace(&typeid(c), 0);
    if (fresh)
        it->second = (dynamic_cast<const Graphic*>(&c) ? kGraphic : 0) |
                     (dynamic_cast<const RectMask2D*>(&c) ? kMask : 0) |
                     (dynamic_cast<const Canvas*>(&c) ? kCanvas : 0);
    return it->second;
}

void Visit(const Transform& node, std::optional<Rect> clip,
           const std::function<void(Graphic&, const std::optional<Rect>&)>& visit) {
    const GameObject& object = node.gameObject();
    if (!object.activeSelf()) return;
    const auto& components = object.components();
    // Each component's role looked up once, though the walk reads it up to three times.
    constexpr std::size_t kRolesKept = 8;
    std::array<unsigned, kRolesKept> kept{};
    unsigned roles = 0;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const unsigned role = RoleOf(*components[i]);
        if (i < kRolesKept) kept[i] = role;
        roles |= role;
    }
    const auto roleAt = [&](std::size_t i) { return i < kRolesKept ? kept[i] : RoleOf(*components[i]); };
    if (roles & kCanvas)
        if (auto* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // Graphics and masks need a rectangle; under a plain Transform they stay out.
    if (const RectTransform* rect = RectTransform::Of(&node); rect && (roles & (kGraphic | kMask))) {
        if (roles & kMask)
            for (std::size_t i = 0; i < components.size(); ++i)
                if ((roleAt(i) & kMask) && components[i]->isActiveAndEnabled())
                    clip = clip ? Intersect(*clip, rect->screenRect()) : rect->screenRect();
        for (std::size_t i = 0; i < components.size(); ++i)
            if ((roleAt(i) & kGraphic) && components[i]->isActiveAndEnabled())
                visit(static_cast<Graphic&>(*components[i]), clip);
    }
    for (const Transform* child : node.children()) Visit(*child, clip, visit);
}

}  // namespace

float Canvas::ScaleFor(Vector2 screen) const {
    float byWidth = std::log2(screen.x / referenceResolution.x);
    float byHeight = std::log2(screen.y / referenceResolution.y);
    return std::exp2(byWidth + (byHeight - byWidth) * matchWidthOrHeight);
}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform().parent(); t; t = t->parent())
        if (t->gameObject().GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Awake() {
    if (!RectTransform::Of(gameObject()))
        Log::Error("Canvas on '" + gameObject().name +
                   "' needs a RectTransform; make it with NewGameObject<RectTransform>");
    Fit(Screen::size());
}

void Canvas::LateUpdate() {
    if (renderMode == RenderMode::WorldSpace) Fit(Screen::size());
}

void Canvas::Fit(Vector2 screen) {
    if (FitRoot(screen)) RectTransform::Of(gameObject())->Relayout();
}

bool Canvas::FitRoot(Vector2 screen) {
    RectTransform* root = RectTransform::Of(gameObject());
    if (!root || !isRootCanvas()) return false;
    const bool world = renderMode == RenderMode::WorldSpace;
    const Camera* camera = !world ? nullptr : worldCamera ? worldCamera.get() : Camera::main();
    if (world && (!camera || screen.x < 1 || screen.y < 1)) return false;  // nothing sees it: the last layout stands
    const float scale = world ? camera->pixelsPerUnit() * worldUnitsPerUnit : ScaleFor(screen);
    // A new scale marks every object under the root as moved: only when it is new.
    if (const Vector3 s{scale, scale, 1}; root->localScale() != s) root->SetLocalScale(s);
    root->SetPivot({0.5f, 0.5f});
    if (world) {
        const Vector3 centre = camera->WorldToScreenPoint({worldPosition.x, worldPosition.y, 0});
        root->SetAnchoredPosition({centre.x, centre.y});
    } else {
        root->SetSizeDelta(screen / scale);
        root->SetAnchoredPosition(screen / 2);
    }
    return true;
}

Vector2 Canvas::WorldPointOf(const Transform& node) const {
    const RectTransform* root = RectTransform::Of(gameObject());
    const Vector3 at = node.position();
    if (!root || renderMode != RenderMode::WorldSpace) return {at.x, at.y};
    // Back through the root's placement on the screen into canvas units, then out into the world.
    const Vector3 origin = root->position(), scale = root->localScale();
    return {worldPosition.x + (at.x - origin.x) / scale.x * worldUnitsPerUnit,
            worldPosition.y + (at.y - origin.y) / scale.y * worldUnitsPerUnit};
}

void Canvas::ForEachGraphic(const std::function<void(Graphic&, const std::optional<Rect>&)>& visit) const {
    Visit(transform(), std::nullopt, visit);
}

void Canvas::DrawOverlay(DrawList& list, Vector2 screenSize) {
    if (!isRootCanvas()) return;
    Fit(screenSize);
    UiPainter painter(list);
    ForEachGraphic([&painter](Graphic& g, const std::optional<Rect>& clip) {
        painter.SetClip(clip);
        g.Draw(painter);
    });
}

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    World::Current().ForEachObjectOfType<Canvas>([&roots](Component&, Canvas& c) {
        if (c.isActiveAndEnabled() && c.isRootCanvas()) roots.push_back(&c);
    });
    // A stable insertion sort: a handful of canvases, sorted for every hit test, with no buffer to take.
    for (std::size_t i = 1; i < roots.size(); ++i)
        for (std::size_t j = i; j > 0 && roots[j]->sortingOrder < roots[j - 1]->sortingOrder; --j)
            std::swap(roots[j], roots[j - 1]);
    return roots;
}

}  // namespace engine
