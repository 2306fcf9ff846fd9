/*
 * Packs the active children left to right on every LateUpdate and widens the row to fit, so a
 * child that is hidden or resized shifts its neighbours at the next pass.
 */
#include "scenes/RowLayout.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/RectTransform.h"

namespace tarrow {

void RowLayout::LateUpdate() {
    engine::RectTransform* row = engine::RectTransform::Of(gameObject());
    if (!row) return;
    float x = padding;
    for (engine::Transform* child : transform().children()) {
        engine::RectTransform* item = engine::RectTransform::Of(child->gameObject());
        if (!item || !child->gameObject().activeSelf()) continue;
        const float width = item->sizeDelta().x;
        item->SetAnchorMin({0, 0.5f});
        item->SetAnchorMax({0, 0.5f});
        item->SetAnchoredPosition({x + width / 2, item->anchoredPosition().y});
        x += width + spacing;
    }
    // Swaps the gap after the last child for padding: two 100-wide children give 20 + 100 + 20 +
    // 100 + 20 = 260.
    row->SetSizeDelta({x - spacing + padding, row->sizeDelta().y});
}

}  // namespace tarrow
