// An RGBA colour with one byte a channel, as the data tables author it.
#pragma once

#include "platform/math/Color.h"

#include <cstdint>

namespace tarrow {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr bool operator==(const Color32&) const = default;
    // The same colour with channels from 0 to 1, as drawing takes it.
    constexpr engine::Color ToColor() const { return {r / 255.f, g / 255.f, b / 255.f, a / 255.f}; }
};

}  // namespace tarrow
