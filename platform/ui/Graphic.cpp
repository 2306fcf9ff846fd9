// The hit test shared by every UI graphic.
#include "platform/ui/Graphic.h"

namespace engine {

bool Graphic::Hits(Vector2 screen) const {
    const RectTransform* r = rectTransform();
    return raycastTarget && r && r->ContainsScreenPoint(screen);
}

}  // namespace engine
