// A cell of the board: column and row, the key of the board's table of what stands where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

namespace tarrow {

struct Node {
    int32_t X = 0;  // column, 0 to 6 on the board
    int32_t Y = 0;  // row: the board's row counter when the row entered; larger lies higher

    constexpr Node() = default;
    constexpr Node(int32_t x, int32_t y) : X(x), Y(y) {}

    // Equal when both coordinates are.
    constexpr bool operator==(const Node&) const = default;
    // Componentwise.
    constexpr Node operator+(Node other) const { return {X + other.X, Y + other.Y}; }
    constexpr Node operator-(Node other) const { return {X - other.X, Y - other.Y}; }
};

// Combines both coordinates, so neighbouring cells land in different buckets.
struct NodeHash {
    std::size_t operator()(const Node& node) const noexcept {
        const uint64_t bits =
            (static_cast<uint64_t>(static_cast<uint32_t>(node.X)) << 32) | static_cast<uint32_t>(node.Y);
        return std::hash<uint64_t>{}(bits);
    }
};

}  // namespace tarrow

template <>
struct std::hash<tarrow::Node> : tarrow::NodeHash {};
