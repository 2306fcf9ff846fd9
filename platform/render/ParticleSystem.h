// Emits short-lived sprites from its object's position and moves them in game time.
#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/render/Renderer.h"

#include <memory>
#include <random>
#include <vector>

namespace engine {

class Sprite;

// A value drawn uniformly between min and max for each particle; one number means exactly that value.
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax(float value) : min(value), max(value) {}  // NOLINT: a constant reads as a plain number
    constexpr MinMax(float low, float high) : min(low), max(high) {}
};

// Particles live in world space: once emitted they stay where they are when the object moves.
class ParticleSystem : public Renderer {
public:
    float duration = 1;        // seconds of emission per play
    bool loop = false;         // emit again after each duration
    bool playOnAwake = true;   // plays each time its object becomes active
    MinMax startLifetime = 1;  // seconds
    MinMax startSpeed = 2;     // world units per second
    MinMax startSize = 0.2f;   // world units, the sprite's width
    Color startColor = Color::White();
    Color endColorMultiplier = Color::White();  // the colour is multiplied up to this at the end of life
    float endSizeMultiplier = 1;                // the size likewise
    float gravityModifier = 0;                  // times 9.81 world units per second², downwards
    float rateOverTime = 0;                     // particles per second while emitting
    int burstCount = 10;                        // particles emitted at once when play starts
    float spreadAngle = 360;                    // degrees around the object's up in which particles leave
    int maxParticles = 1000;
    std::shared_ptr<Sprite> sprite;  // null: a soft round dot

    // Starts (or restarts) emitting from the beginning of the duration. The burst leaves at the next
    // simulation step, after this frame's updates and routines, so settings made right after Play (or
    // after activating the object) apply to it.
    void Play();
    // Stops emitting; particles already out live on.
    void Stop();
    // Removes every particle.
    void Clear();
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    // From Play until Stop, or until the duration is over and the last particle has died.
    bool isPlaying() const { return playing_; }
    // Playing and still within the duration (always, when looping).
    bool isEmitting() const { return playing_ && (loop || time_ < duration); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Emitting or with live particles; with children, also any active particle system below it.
    bool IsAlive(bool withChildren = true) const;

    void Draw(DrawList& list, const Camera& camera) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Simulates one step of game time once the frame's updates and routines have run.
    void LateUpdate() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size;
    };
    float Random(MinMax range);
    static const Sprite& DefaultDot();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstDue_ = false;
    float time_ = 0;
    float pendingEmission_ = 0;  // fraction of a particle carried to the next frame
    std::minstd_rand random_{static_cast<std::minstd_rand::result_type>(GetInstanceID())};  // repeatable runs
};

}  // namespace engine
