// Keyed values over time, linear between keys: what one tweened property of a part is made of.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <algorithm>
#include <vector>

namespace engine {

// The linear blend of two key values, one overload per type a curve can hold.
inline float Blend(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Blend(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color Blend(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

template <class T>
struct Key {
    float time = 0;
    T value{};
};

// Keys in time order. Before the first key the value is the first key's, after the last it is the last's.
template <class T>
struct Curve {
    std::vector<Key<T>> keys;

    // No keys: the property is left alone.
    bool empty() const { return keys.empty(); }

    // The value at `time` seconds; needs at least one key.
    T Evaluate(float time) const {
        // The first key after `time`: a scan, as curves hold a handful of keys and a frame evaluates many.
        auto next = keys.begin();
        while (next != keys.end() && !(time < next->time)) ++next;
        if (next == keys.begin()) return keys.front().value;
        if (next == keys.end()) return keys.back().value;
        const Key<T>& previous = *(next - 1);
        float span = next->time - previous.time;
        return Blend(previous.value, next->value, (time - previous.time) / span);
    }
};

}  // namespace engine
