#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// Whole passes past which the wrap below leaves it to fmod.
constexpr double kMaxPasses = 1 << 28;

// fmod(elapsed, duration) to the bit for elapsed >= duration, several times cheaper than fmodf. Elapsed is
// a multiple of duration or stands at least a float step of duration (a 2^24th of it) away from one, so
// below kMaxPasses the quotient in doubles, rounded, never reaches the next whole number: it truncates to
// the whole passes n. n * duration then fits a double's 53 bits, and the remainder is a float: elapsed -
// n * duration is exact.
float Wrap(float elapsed, float duration) {
    double x = elapsed, y = duration;
    double quotient = x / y;
    if (!(quotient < kMaxPasses)) return std::fmod(elapsed, duration);
    auto passes = static_cast<double>(static_cast<int64_t>(quotient));
    return static_cast<float>(x - passes * y);
}

}  // namespace

float AnimationClip::LocalTime(float elapsed, bool loop) const {
    if (duration <= 0 || elapsed <= 0) return 0;
    if (elapsed < duration) return elapsed;  // the first pass, most often
    return loop ? Wrap(elapsed, duration) : std::min(elapsed, duration);
}

}  // namespace engine
