// An axis-aligned box in world units, as a renderer reports the space it covers.
#pragma once

#include "platform/math/Vector2.h"

#include <algorithm>
#include <iterator>

namespace engine {

struct Bounds {
    Vector2 center;
    Vector2 size;

    Vector2 extents() const { return size / 2; }
    Vector2 min() const { return center - extents(); }
    Vector2 max() const { return center + extents(); }
    bool Contains(Vector2 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }

    // The smallest box holding every point of `points` (at least one).
    template <class Points>
    static Bounds Enclosing(const Points& points) {
        Vector2 lo = *std::begin(points), hi = lo;
        for (Vector2 p : points) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        return {(lo + hi) / 2, hi - lo};
    }
};

}  // namespace engine
