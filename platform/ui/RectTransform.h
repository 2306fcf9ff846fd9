// A UI object's rectangle: anchors in its parent's rectangle, a pivot, a position from the anchors and a
// size.
#pragma once

#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Transform.h"

#include <cstdint>

namespace engine {

// Create UI objects with NewGameObject<RectTransform>(name, parent). The rectangle places the Transform:
// its local position is the pivot's place in the parent, kept in line with the anchors. Units are the
// canvas's (reference pixels); world space under a screen canvas is screen pixels. A local position set
// directly through the Transform is taken as a new anchored position. The rectangle's own readers are
// always up to date; the Transform's position follows a parent's change at once or at the next relayout.
class RectTransform : public Transform {
public:
    RectTransform() : Transform(true) {}

    // The RectTransform of `object`, or null when it has a plain Transform.
    static RectTransform* Of(const GameObject& object);
    // `transform` as a RectTransform, or null when it is a plain Transform or null.
    static RectTransform* Of(Transform* transform) {
        return transform && transform->isRect() ? static_cast<RectTransform*>(transform) : nullptr;
    }
    static const RectTransform* Of(const Transform* transform) {
        return transform && transform->isRect() ? static_cast<const RectTransform*>(transform) : nullptr;
    }

    // Corners of the anchor rectangle, as fractions of the parent's rectangle; (0.5, 0.5) by default.
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    // The point the rectangle is placed by and scales and turns about, as a fraction of its size.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    // The pivot's offset from the anchors' reference point (the anchor rectangle at the pivot's fractions).
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // The size minus the anchor rectangle's size: the size itself when both anchors coincide.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);

    // The rectangle in its own space: (x, y) is the lower-left corner relative to the pivot.
    Rect rect() const;
    Vector2 size() const {
        Rect r = rect();
        return {r.width, r.height};
    }
    // The corners in world (screen) space: lower-left, lower-right, upper-right, upper-left.
    void GetWorldCorners(Vector2 (&corners)[4]) const;
    // The smallest screen rectangle holding the corners.
    Rect screenRect() const;
    // Whether a screen point lies on the rectangle, turned and scaled as it is drawn.
    bool ContainsScreenPoint(Vector2 screen) const;

    // Puts this object and the RectTransforms under it where their anchors say; the canvas calls it each
    // frame, so a change of the screen or of a parent's rectangle is followed.
    void Relayout();

    // While one is open, each rectangle is brought in line with its ancestors once and then read as it
    // stood: a hit test reads dozens of rectangles under the same few parents and moves none in between.
    // Open one only where nothing changes a layout until it closes.
    class ReadPass {
    public:
        ReadPass();
        ~ReadPass();
        ReadPass(const ReadPass&) = delete;
        ReadPass& operator=(const ReadPass&) = delete;

    private:
        uint64_t outer_;
    };

private:
    // Sets an anchor, the pivot or the size, keeping a direct move and laying out what it changes.
    void Reshape(Vector2& field, Vector2 value);
    // The parent's RectTransform with its rectangle up to date, or null when the parent is a plain one.
    const RectTransform* UpToDateParent() const;
    // The rectangle of an up-to-date `parent`; an empty one for none.
    static Rect RectOf(const RectTransform* parent);
    // The anchors' reference point in a parent's rectangle `parent`.
    Vector2 AnchorReferenceIn(Rect parent) const;
    // The rectangle under `parent` (up to date, or null), worked out again only when something changed.
    Rect RectUnder(const RectTransform* parent) const;
    void AdoptDirectMove(const RectTransform* parent) const;
    // Brings this object and its ancestors in line; answers its rectangle.
    Rect Sync() const;
    void Place(Vector2 reference);
    void RelayoutIn(const RectTransform* parent);

    // The rectangle from the last time it was worked out, good while no anchor, pivot or size has changed
    // since and the parent's stamp is the one it was worked out under.
    mutable Rect rect_;
    mutable bool rectStale_ = true;
    mutable uint64_t stamp_ = 0;        // new each time rect_ is worked out; 0 before the first time
    mutable uint64_t parentStamp_ = 0;  // the parent's stamp then; 0 under a plain Transform
    static inline uint64_t stamps_ = 0;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100, 100};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 placed_;   // the local position last set from the anchors
    Vector2 placedReference_;  // the anchor reference it was set from

    static inline uint64_t openPass_ = 0;  // the read pass open now; 0 for none
    static inline uint64_t passCount_ = 0;
    mutable uint64_t syncedInPass_ = 0;  // the read pass that last brought this one in line
};

}  // namespace engine
