#include "platform/random/Random.h"

#include <cmath>
#include <random>

namespace engine {
namespace {

std::mt19937 generator{std::random_device{}()};
std::function<uint32_t()> injected;

uint32_t NextWord() {
    return injected ? injected() : static_cast<uint32_t>(generator());
}

}  // namespace

void Random::Seed(uint32_t seed) {
    injected = nullptr;
    generator.seed(seed);
}

void Random::SetSource(std::function<uint32_t()> words) {
    injected = std::move(words);
}

int Random::Range(int a, int b) {
    uint64_t span = static_cast<uint64_t>(std::abs(static_cast<int64_t>(b) - a));
    // Scaling the word by the span keeps any source, even a constant one, to one word per draw.
    auto step = static_cast<int64_t>((NextWord() * span) >> 32);
    return static_cast<int>(b < a ? a - step : a + step);
}

float Random::Range(float a, float b) {
    return std::lerp(a, b, value());
}

float Random::value() {
    return static_cast<float>(NextWord() / 4294967295.0);
}

}  // namespace engine
