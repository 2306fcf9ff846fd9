// The game's sound effects and music, made from notes by our own synthesiser when a mixer first plays them.
#include "core/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <future>
#include <iterator>
#include <string>

namespace tarrow {
namespace {

constexpr int kRate = engine::AudioClip::kFrequency;
constexpr float kTau = 6.2831853f;

enum class Wave { Sine, Triangle, Square, Noise };

// One note of a sound: a wave gliding from `from` to `to` Hz under an attack/decay envelope.
struct Note {
    float start;     // seconds
    float duration;  // seconds
    float from, to;  // Hz
    Wave wave = Wave::Sine;
    float gain = 0.5f;
};

float Oscillate(Wave wave, float phase, uint32_t& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(phase * kTau);
        case Wave::Triangle:
            return 4 * std::fabs(phase - std::floor(phase + 0.5f)) - 1;
        case Wave::Square:
            return phase - std::floor(phase) < 0.5f ? 0.6f : -0.6f;
        case Wave::Noise:
            noise = noise * 1664525u + 1013904223u;
            return static_cast<float>(noise >> 8) / 8388608.f - 1;
    }
    return 0;
}

// Mono samples of the notes, at the clip rate.
std::size_t Frames(const std::vector<Note>& notes) {
    float length = 0;
    for (const Note& n : notes) length = std::max(length, n.start + n.duration);
    return static_cast<std::size_t>(length * kRate) + 1;
}

// Renders notes into a mono buffer; a short attack and an exponential decay keep every edge click-free.
// The decay is a running product, not an exp a sample: the music alone is two million samples of notes.
std::vector<int16_t> Synthesise(const std::vector<Note>& notes) {
    std::vector<float> mix(Frames(notes), 0.f);
    uint32_t noise = 12345;
    for (const Note& n : notes) {
        const int first = static_cast<int>(n.start * kRate);
        const int count = static_cast<int>(n.duration * kRate);
        const float perSample = 1.f / kRate, perProgress = 1.f / static_cast<float>(count);
        const float decayStep = std::exp(-3.5f * perProgress);
        float phase = 0, decay = 1;
        for (int i = 0; i < count; ++i, decay *= decayStep) {
            const float t = static_cast<float>(i) * perSample;
            const float progress = static_cast<float>(i) * perProgress;
            const float attack = std::min(1.f, t * 250.f);                     // 4 ms
            const float release = std::min(1.f, (n.duration - t) * 100.f);  // 10 ms
            phase += (n.from + (n.to - n.from) * progress) * perSample;
            mix[first + i] += n.gain * attack * release * decay * Oscillate(n.wave, phase, noise);
        }
    }
    std::vector<int16_t> samples(mix.size());
    std::transform(mix.begin(), mix.end(), samples.begin(),
                   [](float v) { return static_cast<int16_t>(std::clamp(v, -1.f, 1.f) * 30000); });
    return samples;
}

// A clip of `frames` mono samples at the clip rate that `synthesise` gives, rendered the first time it is
// played through a mixer; mono comes out as the clip's stereo, each sample twice.
std::shared_ptr<const engine::AudioClip> Render(std::string name, std::size_t frames,
                                                std::function<std::vector<int16_t>()> synthesise) {
    static_assert(engine::AudioClip::kChannels == 2);
    return engine::AudioClip::Rendered(
        name, frames * engine::AudioClip::kChannels, [name, synthesise = std::move(synthesise)] {
            const auto clip = engine::AudioClip::FromSamples(name, synthesise(), 1, kRate);
            return clip ? clip->samples() : std::vector<int16_t>{};
        });
}

std::shared_ptr<const engine::AudioClip> Render(std::string name, std::vector<Note> notes) {
    const std::size_t frames = Frames(notes);
    return Render(std::move(name), frames, [notes = std::move(notes)] { return Synthesise(notes); });
}

// Equal-tempered pitch of a MIDI note number.
float Pitch(int midi) {
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
}

std::vector<Note> Arpeggio(std::initializer_list<int> notes, float step, float length, Wave wave,
                           float gain) {
    std::vector<Note> out;
    float t = 0;
    for (int m : notes) {
        out.push_back({t, length, Pitch(m), Pitch(m), wave, gain});
        t += step;
    }
    return out;
}

// The tile-hit blip at `step` of a volley's ladder: up a major pentatonic scale from the first hit.
std::vector<Note> HitBlip(int step) {
    constexpr int kScale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    static_assert(std::size(kScale) == SoundBank::kHitSteps);
    const float rise = std::pow(2.f, kScale[step] / 12.f);
    return {{0, 0.035f, 900 * rise, 600 * rise, Wave::Triangle, 0.3f}};
}

// The music's samples, synthesised on a worker from RenderAhead on (the notes are arithmetic alone) until
// the clip takes them: kept here, they would be 1.4 MB of mono music beside the clip's stereo for nothing.
struct MusicWork {
    std::future<std::vector<int16_t>> samples;
    bool taken = false;
};

MusicWork& MusicAhead() {
    static MusicWork work;
    return work;
}

std::vector<Note> MusicNotes() {
    // Four bars of a soft I–vi–IV–V progression in C, arpeggiated, with a bass note per bar.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const float beat = 0.25f;
    std::vector<Note> notes;
    for (int bar = 0; bar < 4; ++bar) {
        const float barStart = bar * 16 * beat;
        notes.push_back(
            {barStart, 16 * beat, Pitch(chords[bar][0] - 24), Pitch(chords[bar][0] - 24), Wave::Sine, 0.25f});
        for (int step = 0; step < 16; ++step) {
            int m = chords[bar][step % 3] + (step % 6 < 3 ? 12 : 0);
            notes.push_back({barStart + step * beat, beat * 2, Pitch(m), Pitch(m), Wave::Triangle, 0.12f});
        }
    }
    return notes;
}

}  // namespace

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::Effects() {
    static const std::vector<std::shared_ptr<const engine::AudioClip>> effects = RenderEffects();
    return effects;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Music() {
    // The clip is made when the mixer first plays it, on the main thread, as SDL's converter and the log
    // expect; a run without sound never waits for the samples.
    static const std::shared_ptr<const engine::AudioClip> music = Render("Music", Frames(MusicNotes()), [] {
        RenderAhead();
        MusicAhead().taken = true;
        return MusicAhead().samples.get();
    });
    return music;
}

void SoundBank::RenderAhead() {
    MusicWork& work = MusicAhead();
    if (!work.taken && !work.samples.valid()) work.samples = std::async(std::launch::async, SynthesiseMusic);
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::RenderEffects() {
    using W = Wave;
    std::vector<std::shared_ptr<const engine::AudioClip>> effects = {
        Render("ClickButton", {{0, 0.05f, 1800, 1200, W::Sine, 0.5f}}),
        Render("Coin", {{0, 0.08f, Pitch(88), Pitch(88), W::Square, 0.25f},
                        {0.07f, 0.25f, Pitch(93), Pitch(93), W::Square, 0.25f}}),
        Render("Star", Arpeggio({76, 79, 84, 88}, 0.07f, 0.3f, W::Triangle, 0.45f)),
        Render("Complete", Arpeggio({72, 76, 79, 84, 79, 84}, 0.12f, 0.45f, W::Triangle, 0.4f)),
        Render("GameOver", Arpeggio({67, 63, 60, 55}, 0.22f, 0.5f, W::Triangle, 0.45f)),
        Render("HitTile", HitBlip(0)),
        Render("UpMap", {{0, 0.25f, 220, 140, W::Sine, 0.2f}, {0, 0.2f, 0, 0, W::Noise, 0.03f}}),
        Render("Fire", {{0, 0.06f, 700, 380, W::Sine, 0.16f}, {0, 0.03f, 0, 0, W::Noise, 0.03f}}),
        Render("Break", {{0, 0.09f, 0, 0, W::Noise, 0.3f}, {0, 0.12f, 320, 110, W::Triangle, 0.4f}}),
        Render("Bomb", {{0, 0.45f, 0, 0, W::Noise, 0.5f},
                        {0, 0.5f, 140, 40, W::Sine, 0.6f},
                        {0.02f, 0.2f, 90, 50, W::Square, 0.2f}}),
        Render("Item", {{0, 0.06f, Pitch(81), Pitch(81), W::Triangle, 0.35f},
                        {0.05f, 0.12f, Pitch(88), Pitch(88), W::Triangle, 0.35f}}),
        Render("Warning",
               {{0, 0.12f, 880, 880, W::Square, 0.22f}, {0.18f, 0.12f, 880, 880, W::Square, 0.22f}}),
        Render("EatItem", {{0, 0.07f, 500, 1400, W::Sine, 0.5f}}),
        Render("Switch", {{0, 0.03f, 0, 0, W::Noise, 0.25f}, {0, 0.05f, 2400, 2000, W::Sine, 0.3f}}),
        Render("Rotation", {{0, 0.9f, 300, 900, W::Triangle, 0.3f}}),
        Render("Reward", Arpeggio({84, 88, 91, 96}, 0.09f, 0.6f, W::Sine, 0.4f)),
        Render("ShowPanel", {{0, 0.18f, 400, 900, W::Sine, 0.35f}, {0, 0.12f, 0, 0, W::Noise, 0.05f}}),
        Render("Button", {{0, 0.06f, 700, 1000, W::Triangle, 0.4f}}),
    };
    for (int step = 1; step < kHitSteps; ++step) effects.push_back(Render(HitName(step), HitBlip(step)));
    return effects;
}

std::string SoundBank::HitName(int step) {
    step = std::clamp(step, 0, kHitSteps - 1);
    return step == 0 ? "HitTile" : "HitTile" + std::to_string(step);
}

std::vector<int16_t> SoundBank::SynthesiseMusic() {
    return Synthesise(MusicNotes());
}

}  // namespace tarrow
