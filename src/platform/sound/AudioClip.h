#pragma once
// A sound ready to play: 16-bit samples at the mixer's rate and channel count, wrapped in
// a Mix_Chunk that points into them (the clip owns the memory, the mixer never frees
// it). Clips are shared (AudioClipPtr); a playing voice holds its clip, so a clip
// outlives every play of it.
#include <SDL_mixer.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // `mono` from -1 to 1 (clamped), copied into every one of `channels`.
    AudioClip(std::string name, const std::vector<float>& mono, int sampleRate, int channels);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return mName; }
    int sampleRate() const { return mSampleRate; }
    int channels() const { return mChannels; }
    size_t frames() const { return mChannels > 0 ? mSamples.size() / static_cast<size_t>(mChannels) : 0; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / static_cast<float>(mSampleRate); }
    const std::vector<int16_t>& samples() const { return mSamples; }
    Mix_Chunk* chunk() { return &mChunk; }

    // Largest absolute sample and RMS of the whole clip, from 0 to 1 of full scale.
    float Peak() const;
    float Rms() const;
    // Samples at full scale (±32767 or -32768): a sign of clipping.
    size_t FullScaleSamples() const;

    // The same sound played `pitch` times faster (and higher), linearly interpolated.
    AudioClipPtr Resampled(float pitch) const;

    // A 16-bit PCM WAV file; false (with a logged warning) when it cannot be written.
    bool SaveWav(const std::filesystem::path& path) const;

private:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);
    void BindChunk();

    std::string mName;
    int mSampleRate;
    int mChannels;
    std::vector<int16_t> mSamples;
    Mix_Chunk mChunk{};
};

}  // namespace Engine
