// Reading a number from text typed by a person or stored in a file: the whole text or nothing.
#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

// The number `text` spells, or nothing when it spells anything else: no spaces, no sign but a leading
// minus, nothing after the digits, no value outside T, and for floating point a finite one.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    T value{};
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(text.data(), last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace engine
