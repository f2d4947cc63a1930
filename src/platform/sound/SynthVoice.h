#pragma once
// One voice of a synthesised sound: an oscillator with a pitch slide, an ADSR envelope,
// an optional low-pass filter sweep and optional vibrato and tremolo. A sound layers
// several voices, each starting at its own offset (see SoundDescription.h for the data).
// Times in seconds, frequencies in hertz, levels from 0 to 1.
namespace Engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// How the pitch moves from `frequency` to `endFrequency` over `slideTime`.
enum class SlideCurve {
    Linear,       // equal hertz per second
    Exponential,  // equal musical interval per second (sounds even to the ear)
};

struct SynthVoice {
    Waveform wave = Waveform::Sine;
    float start = 0.0f;     // offset from the start of the sound
    float duration = 0.1f;  // gate: attack, decay and sustain fit in it; the release follows
    float volume = 1.0f;    // relative level of this voice in the mix

    float frequency = 440.0f;     // for noise: the sample-and-hold rate (0 = white noise)
    float endFrequency = 0.0f;    // 0: no slide
    float slideTime = -1.0f;      // below 0: the whole gate
    SlideCurve slide = SlideCurve::Exponential;
    float duty = 0.5f;            // square waves: fraction of the period spent high

    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;   // level held after the decay until the gate ends
    float release = 0.05f;  // fade to silence after the gate

    float lowpass = 0.0f;     // cutoff at the start; 0: no filter
    float lowpassEnd = 0.0f;  // cutoff at the end of the voice; 0: no sweep
    float resonance = 0.707f; // filter Q (0.707 is flat)

    float vibratoRate = 0.0f;   // hertz
    float vibratoDepth = 0.0f;  // semitones, peak
    float tremoloRate = 0.0f;   // hertz
    float tremoloDepth = 0.0f;  // 0..1 of the level taken away at the trough

    unsigned seed = 1;  // noise voices: the same seed renders the same sound

    // Seconds from the voice's start until it is silent.
    float Length() const { return duration + release; }
};

}  // namespace Engine
