// The game's random numbers: one process-wide, seedable source with the engine's range rules.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {

class Random {
public:
    // Restarts the sequence from `seed` (tests, --seed runs): the same seed gives the same draws.
    // Until the first call the seed comes from the system, so every run plays differently.
    static void Seed(uint32_t seed);

    // An integer from a, included, towards b, excluded: [a, b) when a < b, (b, a] when b < a,
    // and a itself when a == b.
    static int Range(int a, int b);
    // A float from a to b with both ends included, in either order.
    static float Range(float a, float b);
    // A float from 0 to 1, both ends included.
    static float value();

    // Draws come from these raw 32-bit words instead (a test that needs a given draw): the word
    // 0 gives the low end of every range, 0xFFFFFFFF the high end. Seed goes back to the generator.
    static void SetSource(std::function<uint32_t()> words);
};

}  // namespace engine
