/*
 * Converts float samples to 16-bit clips, measures them, changes their pitch and saves them as
 * WAV. Samples are interleaved by channel, so a frame is one sample for each channel. Both
 * constructors fill the samples first and then bind the chunk, which from then on points into that
 * vector.
 */
#include "platform/sound/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/engine/Log.h"

namespace Engine {

AudioClip::AudioClip(std::string name, const std::vector<float>& mono, int sampleRate, int channels)
    : mName(std::move(name)), mSampleRate(sampleRate > 0 ? sampleRate : 44100), mChannels(std::max(1, channels)) {
    mSamples.reserve(mono.size() * static_cast<size_t>(mChannels));
    for (float s : mono) {
        float c = std::clamp(s, -1.0f, 1.0f);
        // The scale is 32767 on both sides, so 1.0 gives 32767, -1.0 gives -32767 and 0.5 rounds
        // to 16384.
        auto v = static_cast<int16_t>(std::lround(c * 32767.0f));
        for (int ch = 0; ch < mChannels; ++ch) mSamples.push_back(v);
    }
    BindChunk();
}

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : mName(std::move(name)), mSampleRate(sampleRate), mChannels(channels), mSamples(std::move(samples)) {
    BindChunk();
}

// Must run again after anything that resizes or replaces mSamples, or the chunk would point at old
// memory.
void AudioClip::BindChunk() {
    mChunk.allocated = 0;  // not the mixer's memory: Mix_FreeChunk must never free it
    mChunk.abuf = reinterpret_cast<Uint8*>(mSamples.data());
    // The length is in bytes, twice the sample count.
    mChunk.alen = static_cast<Uint32>(mSamples.size() * sizeof(int16_t));
    mChunk.volume = MIX_MAX_VOLUME;
}

float AudioClip::Peak() const {
    int peak = 0;
    for (int16_t s : mSamples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return static_cast<float>(peak) / 32767.0f;
}

float AudioClip::Rms() const {
    if (mSamples.empty()) return 0.0f;
    // Summed in double, because the squares of a long clip would soon overflow an integer of 32
    // bits.
    double sum = 0.0;
    for (int16_t s : mSamples) sum += static_cast<double>(s) * s;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(mSamples.size())) / 32767.0);
}

size_t AudioClip::FullScaleSamples() const {
    return static_cast<size_t>(std::count_if(mSamples.begin(), mSamples.end(), [](int16_t s) { return s >= 32767 || s <= -32767; }));
}

// Output frame f reads the input at f * pitch. At pitch 1.5, 300 frames become 200, and frame 1
// reads position 1.5, halfway between input frames 1 and 2.
AudioClipPtr AudioClip::Resampled(float pitch) const {
    // Zero, negative and NaN pitches fall back to 1, which also keeps the division below valid.
    if (!(pitch > 0.0f)) pitch = 1.0f;
    const size_t in = frames();
    // At least one frame comes out, so an empty clip gives a single silent frame.
    const size_t out = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(in) / pitch)));
    std::vector<int16_t> samples(out * static_cast<size_t>(mChannels));
    for (size_t f = 0; f < out; ++f) {
        double pos = static_cast<double>(f) * pitch;
        size_t i0 = std::min(static_cast<size_t>(pos), in ? in - 1 : 0);
        // The last frame has no successor and is blended with itself.
        size_t i1 = std::min(i0 + 1, in ? in - 1 : 0);
        double w = pos - static_cast<double>(i0);
        for (int ch = 0; ch < mChannels; ++ch) {
            double a = in ? mSamples[i0 * mChannels + ch] : 0, b = in ? mSamples[i1 * mChannels + ch] : 0;
            samples[f * mChannels + ch] = static_cast<int16_t>(std::lround(a + (b - a) * w));
        }
    }
    return AudioClipPtr(new AudioClip(mName, std::move(samples), mSampleRate, mChannels));
}

namespace {
// WAV numbers are little-endian; writing byte by byte gives that order on any machine.
void Put32(std::ofstream& f, uint32_t v) {
    char b[4] = {char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char((v >> 24) & 0xFF)};
    f.write(b, 4);
}
void Put16(std::ofstream& f, uint16_t v) {
    char b[2] = {char(v & 0xFF), char((v >> 8) & 0xFF)};
    f.write(b, 2);
}
}  // namespace

bool AudioClip::SaveWav(const std::filesystem::path& path) const {
    std::ofstream f(path, std::ios::binary);
    if (!f) {
        Log::Warning("Cannot write the sound " + mName + " to " + path.string());
        return false;
    }
    const uint32_t bytes = static_cast<uint32_t>(mSamples.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36.
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, static_cast<uint16_t>(mChannels));
    Put32(f, static_cast<uint32_t>(mSampleRate));
    // Bytes per second: 44100 Hz in stereo gives 176400.
    Put32(f, static_cast<uint32_t>(mSampleRate * mChannels * 2));
    Put16(f, static_cast<uint16_t>(mChannels * 2));
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (int16_t s : mSamples) Put16(f, static_cast<uint16_t>(s));
    return static_cast<bool>(f);
}

}  // namespace Engine
