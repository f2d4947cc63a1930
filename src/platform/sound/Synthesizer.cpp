#include "platform/sound/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/RandomSource.h"

namespace Engine {

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Band-limited step correction (PolyBLEP): removes most of the aliasing of the naive
// saw and square, which is what makes cheap synth sounds harsh.
float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// sin(2π·phase) for a phase in [0, 1): folded to a quarter wave and a 9th-order
// polynomial (error below 4e-6, far under 16-bit resolution), several times faster
// than std::sin in the per-sample path.
float SineOfPhase(float phase) {
    float x = phase - 0.5f;  // sin(2π·phase) = -sin(2π·x)
    if (x > 0.25f) x = 0.5f - x;
    else if (x < -0.25f) x = -0.5f - x;
    const float y = x * kTwoPi;
    const float y2 = y * y;
    return -y * (1.0f + y2 * (-1.0f / 6.0f + y2 * (1.0f / 120.0f + y2 * (-1.0f / 5040.0f + y2 * (1.0f / 362880.0f)))));
}

// RBJ low-pass biquad, direct form I.
class LowPass {
public:
    void Set(float cutoff, float q, float rate) {
        cutoff = std::clamp(cutoff, 20.0f, rate * 0.45f);
        float w0 = kTwoPi * cutoff / rate;
        float c = std::cos(w0), alpha = std::sin(w0) / (2.0f * q);
        float a0 = 1.0f + alpha;
        mB0 = (1.0f - c) * 0.5f / a0;
        mB1 = (1.0f - c) / a0;
        mB2 = mB0;
        mA1 = -2.0f * c / a0;
        mA2 = (1.0f - alpha) / a0;
    }
    float Process(float x) {
        float y = mB0 * x + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
        mX2 = mX1;
        mX1 = x;
        mY2 = mY1;
        mY1 = y;
        return y;
    }

private:
    float mB0 = 1, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    float mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// Attack, decay to the sustain level, hold until the gate ends, then release. The
// decay and release curves are quadratic, which the ear hears as a natural fade.
float AdsLevel(const SynthVoice& v, float t) {
    if (t < v.attack) return t / v.attack;
    t -= v.attack;
    if (t < v.decay) {
        float u = 1.0f - t / v.decay;
        return v.sustain + (1.0f - v.sustain) * u * u;
    }
    return v.sustain;
}

float Envelope(const SynthVoice& v, float t, float gateLevel) {
    if (t < v.duration) return AdsLevel(v, t);
    if (v.release <= 0.0f) return 0.0f;
    float u = 1.0f - (t - v.duration) / v.release;
    return u <= 0.0f ? 0.0f : gateLevel * u * u;
}

}  // namespace

void Synthesizer::AddVoice(const SynthVoice& v, std::vector<float>& out, size_t offset) const {
    const float rate = static_cast<float>(mSampleRate);
    const size_t count = static_cast<size_t>(std::ceil(v.Length() * rate));
    if (offset >= out.size() || count == 0 || v.volume <= 0.0f) return;
    const size_t end = std::min(out.size(), offset + count);

    const float slideTime = v.slideTime < 0.0f ? v.duration : v.slideTime;
    const bool slides = v.endFrequency > 0.0f && slideTime > 0.0f && v.frequency > 0.0f;
    const float gateLevel = AdsLevel(v, v.duration);
    const bool filtered = v.lowpass > 0.0f;
    const float cutoffEnd = v.lowpassEnd > 0.0f ? v.lowpassEnd : v.lowpass;
    const bool sweeps = filtered && cutoffEnd != v.lowpass;
    LowPass filter;
    if (filtered) filter.Set(v.lowpass, v.resonance, rate);
    const float invRate = 1.0f / rate;
    RandomSource random(0x51D0A5ull * (v.seed + 1));
    float held = random.Range(-1.0f, 1.0f), next = random.Range(-1.0f, 1.0f);
    float phase = 0.0f;
    const bool vibrato = v.vibratoDepth > 0.0f && v.vibratoRate > 0.0f;
    const bool tremolo = v.tremoloDepth > 0.0f && v.tremoloRate > 0.0f;
    float dt = 0.0f, tremoloLevel = 1.0f;

    for (size_t i = offset; i < end; ++i) {
        const float t = static_cast<float>(i - offset) * invRate;
        // Pitch, tremolo and the filter sweep change at a control rate of one update per
        // 16 samples (0.36 ms at 44.1 kHz): inaudible, and it keeps the transcendental
        // functions out of the per-sample path.
        if (((i - offset) & 15) == 0) {
            float f = v.frequency;
            if (slides) {
                float u = std::min(t / slideTime, 1.0f);
                f = v.slide == SlideCurve::Linear ? v.frequency + (v.endFrequency - v.frequency) * u
                                                  : v.frequency * std::pow(v.endFrequency / v.frequency, u);
            }
            if (vibrato) f *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0f);
            dt = std::min(f * invRate, 0.5f);
            if (tremolo) tremoloLevel = 1.0f - v.tremoloDepth * (0.5f - 0.5f * std::cos(kTwoPi * v.tremoloRate * t));
            if (sweeps) {
                float u = static_cast<float>(i - offset) / static_cast<float>(count);
                filter.Set(v.lowpass * std::pow(cutoffEnd / v.lowpass, u), v.resonance, rate);
            }
        }

        float s = 0.0f;
        switch (v.wave) {
            case Waveform::Sine: s = SineOfPhase(phase); break;
            case Waveform::Triangle: s = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
            case Waveform::Saw: s = 2.0f * phase - 1.0f - PolyBlep(phase, dt); break;
            case Waveform::Square: {
                s = phase < v.duty ? 1.0f : -1.0f;
                s += PolyBlep(phase, dt);
                s -= PolyBlep(std::fmod(phase + 1.0f - v.duty, 1.0f), dt);
                break;
            }
            case Waveform::Noise:
                if (v.frequency <= 0.0f) {
                    s = random.Range(-1.0f, 1.0f);
                } else {
                    s = held + (next - held) * phase;  // interpolated sample-and-hold: softer, pitched noise
                }
                break;
        }
        phase += dt;
        if (phase >= 1.0f) {
            phase -= std::floor(phase);
            held = next;
            next = random.Range(-1.0f, 1.0f);
        }

        if (filtered) s = filter.Process(s);
        out[i] += s * Envelope(v, t, gateLevel) * v.volume * tremoloLevel;
    }
}

float Synthesizer::LoudestWindowRms(const std::vector<float>& samples, float windowSeconds) const {
    if (samples.empty()) return 0.0f;
    size_t window = std::max<size_t>(1, static_cast<size_t>(windowSeconds * mSampleRate));
    window = std::min(window, samples.size());
    double sum = 0.0;
    for (size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double best = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        sum += static_cast<double>(samples[i]) * samples[i] - static_cast<double>(samples[i - window]) * samples[i - window];
        best = std::max(best, sum);
    }
    return static_cast<float>(std::sqrt(std::max(best, 0.0) / static_cast<double>(window)));
}

std::vector<float> Synthesizer::Render(const SoundDescription& d) const {
    const float rate = static_cast<float>(mSampleRate);
    const size_t length = std::max<size_t>(1, static_cast<size_t>(std::lround(d.Duration() * rate)));

    // Loops render past their end: music keeps the notes that ring over the loop point,
    // other loops a stretch to crossfade into the start.
    size_t renderLength = length;
    size_t crossfade = 0;
    if (d.loop && d.wrapTail) {
        for (const SynthVoice& v : d.voices)
            renderLength = std::max(renderLength, static_cast<size_t>(std::ceil((v.start + v.Length()) * rate)) + 1);
    } else if (d.loop) {
        crossfade = std::min<size_t>(length / 4, static_cast<size_t>(0.1f * rate));
        renderLength = length + crossfade;
    }

    std::vector<float> buffer(renderLength, 0.0f);
    for (const SynthVoice& v : d.voices) AddVoice(v, buffer, static_cast<size_t>(std::lround(v.start * rate)));

    std::vector<float> out(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(length));
    if (d.loop && d.wrapTail) {
        for (size_t i = length; i < buffer.size(); ++i) out[i % length] += buffer[i];
    } else if (d.loop) {
        // Equal-power crossfade: the start fades in while the rendered continuation of
        // the end fades out, so the last sample leads smoothly into the first.
        for (size_t i = 0; i < crossfade; ++i) {
            float w = static_cast<float>(i) / static_cast<float>(crossfade);
            out[i] = out[i] * std::sqrt(w) + buffer[length + i] * std::sqrt(1.0f - w);
        }
    } else {
        size_t fade = std::min<size_t>(length, static_cast<size_t>(0.003f * rate));
        for (size_t i = 0; i < fade; ++i) out[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }

    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    float loudest = LoudestWindowRms(out);
    if (peak <= 0.0f || loudest <= 0.0f) return out;
    float gain = std::pow(10.0f, d.loudnessDb / 20.0f) / loudest;
    float ceiling = std::pow(10.0f, d.peakDb / 20.0f);
    gain = std::min(gain, ceiling / peak);
    for (float& s : out) s *= gain;
    return out;
}

}  // namespace Engine
