// The game's sounds, synthesised at start-up: short, clean effects and a gentle music loop.
#pragma once

#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarrow {

class SoundBank {
public:
    // Pitches of the tile-hit blip, rising along a volley; step 0 is "HitTile".
    static constexpr int kHitSteps = 8;
    // The name of the hit blip at `step` (clamped to the ladder): "HitTile", "HitTile1", ….
    static std::string HitName(int step);
    // One clip per sound name the game plays ("ClickButton", "Coin", … "Button"); rendered once and
    // shared, since every scene that can open the game holds an audio manager.
    static std::vector<std::shared_ptr<const engine::AudioClip>> Effects();
    // The looping background music, rendered once.
    static std::shared_ptr<const engine::AudioClip> Music();
    // Starts synthesising the music on a worker thread, so that it is ready by the time the mixer first
    // plays it (the window opens meanwhile); the music's first play waits for it. Again does nothing.
    static void RenderAhead();

private:
    static std::vector<std::shared_ptr<const engine::AudioClip>> RenderEffects();
    static std::vector<int16_t> SynthesiseMusic();
};

}  // namespace tarrow
