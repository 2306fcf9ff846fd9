// The hit test shared by every UI graphic, and the list of those shown.
#include "platform/ui/Graphic.h"

namespace engine {

bool Graphic::Hits(Vector2 screen) const {
    // Most shown graphics are no targets: they are answered before their rectangle is looked up.
    if (!raycastTarget) return false;
    const RectTransform* r = rectTransform();
    return r && r->ContainsScreenPoint(screen);
}

void Graphic::OnEnable() {
    shownAt_ = shown_.size();
    shown_.push_back(this);
}

// The last one takes its place: the list has no order to keep.
void Graphic::OnDisable() {
    Graphic* last = shown_.back();
    shown_[shownAt_] = last;
    last->shownAt_ = shownAt_;
    shown_.pop_back();
}

}  // namespace engine
