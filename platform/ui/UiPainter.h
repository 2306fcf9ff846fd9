// Draws UI geometry into a DrawList, cut to the rectangle of the masks the geometry lies under.
#pragma once

#include "platform/math/Rect.h"
#include "platform/render/DrawList.h"

#include <optional>
#include <span>
#include <string>

namespace engine {

class UiPainter {
public:
    explicit UiPainter(DrawList& list) : list_(list) {}

    // What follows is cut to `clip` (a screen rectangle); without one nothing is cut.
    void SetClip(std::optional<Rect> clip) { clip_ = clip; }
    // A convex polygon of screen-space vertices, cut to the clip.
    void Polygon(const Sprite* sprite, std::span<const Vertex> polygon);
    // Text laid out in `box`. Text cannot be cut: with a clip, text whose box misses it is left out and text
    // across its edge is drawn whole.
    void Text(std::string utf8, Rect box, const TextStyle& style);

private:
    DrawList& list_;
    std::optional<Rect> clip_;
};

}  // namespace engine
