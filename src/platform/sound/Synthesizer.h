#pragma once
// Our own small synthesiser: renders a SoundDescription into mono samples from -1 to 1.
// Rendering is deterministic (noise comes from seeded random sources), so a sound is the
// same on every run and every build.
//
// After the voices are mixed the sound is normalised: its loudest 100 ms window is
// brought to the description's loudness (RMS, dBFS) unless that would push the peak
// above the description's ceiling. One-shots end with a 3 ms fade against clicks;
// loops are made seamless (a crossfade of the end into the start, or for music the
// ringing tail wrapped into the start).
#include <cstddef>
#include <vector>

#include "platform/sound/SoundDescription.h"
#include "platform/sound/SynthVoice.h"

namespace Engine {

class Synthesizer {
public:
    explicit Synthesizer(int sampleRate = 44100) : mSampleRate(sampleRate > 0 ? sampleRate : 44100) {}

    int sampleRate() const { return mSampleRate; }

    // The whole sound, normalised; Duration() seconds long.
    std::vector<float> Render(const SoundDescription& description) const;
    // Adds one voice into `out` from sample `offset` on, at full level (no normalising);
    // what would fall past the end of `out` is dropped.
    void AddVoice(const SynthVoice& voice, std::vector<float>& out, size_t offset) const;

    // RMS of the loudest window of `windowSeconds`, as a linear level.
    float LoudestWindowRms(const std::vector<float>& samples, float windowSeconds = 0.1f) const;

private:
    int mSampleRate;
};

}  // namespace Engine
