/*
 * Checks sound synthesis from the bottom up. Single voices are rendered into plain float buffers
 * and judged by zero crossings and level; then a parsed description is rendered and its loudness
 * and peak are read back; then parsing itself is tested, down to the field named in an error. The
 * last tests run the shipped sounds through a library and compare the resulting clips with their
 * descriptions and with the WAV files written from them.
 */
#include "platform/sound/Synthesizer.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/engine/DataError.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundLibrary.h"

using namespace Engine;

namespace {

constexpr int kRate = 44100;

// Two crossings make one period, so a steady tone's frequency is crossings / 2 / seconds. Zero
// counts as positive, which keeps silence at no crossings; a range running past the buffer stops
// at its end.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from + 1; i < to && i < s.size(); ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
    return n;
}

// Needs from < to <= s.size(): the range is not checked.
float Rms(const std::vector<float>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return static_cast<float>(std::sqrt(sum / double(to - from)));
}

// The sounds a platformer of this kind needs, each a one-shot unless marked.
const std::map<std::string, bool> kRequired = {
    {"jump", false},  {"land", false},   {"coin", false},  {"key", false},   {"door", false},
    {"death", false}, {"respawn", false}, {"win", false},   {"click", false}, {"whoosh", false},
    {"splash", false}, {"break", false},  {"spring", false}, {"fire", false},  {"arrow", false},
    {"snap", false},  {"fan", true},     {"freeze", false}, {"magnet", false}, {"spin_tick", false},
    {"music", true},  {"claim", false}, {"flip", false},  {"reward", false},
};

TEST(SynthesizerVoice, PitchSlideEnvelopeAndFilterShapeTheSound) {
    Synthesizer synth(kRate);
    SynthVoice v;
    v.frequency = 440.0f;
    v.duration = 1.0f;
    v.attack = 0.01f;
    v.decay = 0.0f;
    v.sustain = 1.0f;
    v.release = 0.1f;
    // 1 s of gate and 0.1 s of release leave the last 0.1 s empty, where the silence check at 1.11
    // s looks.
    std::vector<float> steady(size_t(1.2 * kRate));
    synth.AddVoice(v, steady, 0);
    // The window from 0.1 s to 0.6 s skips the attack and holds 220 periods, so about 440
    // crossings; one miscounted crossing moves the result by 1 Hz.
    EXPECT_NEAR(ZeroCrossings(steady, kRate / 10, kRate / 10 * 6) / 2.0 / 0.5, 440.0, 3.0) << "a 440 Hz sine";
    EXPECT_NEAR(Rms(steady, kRate / 10, kRate / 2), 1.0f / std::sqrt(2.0f), 0.01f) << "full level while sustained";
    EXPECT_LT(std::fabs(steady[size_t(1.11 * kRate)]), 1e-6f) << "silent after the release";
    EXPECT_LT(Rms(steady, size_t(1.05 * kRate), size_t(1.1 * kRate)), Rms(steady, size_t(0.95 * kRate), kRate))
        << "the release fades";

    // Even in pitch means 440 * 2^t Hz. The first and last tenth of a second centre on 0.05 s and
    // 0.95 s, giving about 91 and 170 crossings, a ratio near 2^0.9 = 1.87.
    v.endFrequency = 880.0f;
    std::vector<float> slide(size_t(1.1 * kRate));
    synth.AddVoice(v, slide, 0);
    int early = ZeroCrossings(slide, 0, kRate / 10), late = ZeroCrossings(slide, kRate * 9 / 10, kRate);
    EXPECT_NEAR(late / double(early), std::pow(2.0, 0.9), 0.1) << "an octave's slide over the gate, even in pitch";

    // The copy carries v's slide to 880 Hz, which is cleared here. The one-second buffers are
    // shorter than the voice with its release, so AddVoice also has to stop at the buffer's end.
    SynthVoice sq = v;
    sq.endFrequency = 0.0f;
    sq.wave = Waveform::Square;
    std::vector<float> open(kRate), dark(kRate);
    synth.AddVoice(sq, open, 0);
    sq.lowpass = 600.0f;
    synth.AddVoice(sq, dark, 0);
    auto roughness = [](const std::vector<float>& s) {  // energy of the sample-to-sample steps: the highs
        double e = 0;
        for (size_t i = 1; i < s.size(); ++i) e += double(s[i] - s[i - 1]) * (s[i] - s[i - 1]);
        return e;
    };
    EXPECT_LT(roughness(dark), roughness(open) * 0.2) << "the low-pass takes the highs away";

    std::vector<float> noiseA(kRate / 4), noiseB(kRate / 4);
    SynthVoice n;
    n.wave = Waveform::Noise;
    n.frequency = 0;
    synth.AddVoice(n, noiseA, 0);
    // Both renders use the same Synthesizer, so equality also shows that the noise does not carry
    // on from the previous call.
    synth.AddVoice(n, noiseB, 0);
    EXPECT_EQ(noiseA, noiseB) << "noise is seeded: every render is the same";
}

TEST(SynthesizerRender, NormalisesToTheLoudnessUnderThePeakCeiling) {
    SoundDescription d = SoundDescription::FromText(R"({"loudness": -20, "voices": [
        {"wave": "sine", "frequency": 300, "duration": 0.3, "attack": 0.01, "sustain": 1, "decay": 0}]})", "test");
    Synthesizer synth(kRate);
    auto out = synth.Render(d);
    EXPECT_EQ(out.size(), size_t(std::lround(d.Duration() * kRate)));
    EXPECT_NEAR(20 * std::log10(synth.LoudestWindowRms(out)), -20.0f, 0.1f);
    EXPECT_LT(std::fabs(out.back()), 1e-3f) << "one-shots end on a fade, without a click";

    d.loudnessDb = -1.0f;  // a sine cannot reach -1 dB RMS under a -1 dB peak
    out = synth.Render(d);
    // A sine's RMS lies about 3 dB below its peak, so a ceiling of -1 dB caps it near -4 dB. The
    // peak then decides the gain and ends at 10^(-1/20) = 0.891.
    float peak = 0;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(20 * std::log10(peak), -1.0f, 0.05f);
}

// Equal temperament around A4 = 440 Hz: C4 is nine semitones lower, 440 * 2^(-9/12) = 261.63 Hz. A
// return of 0 marks text that is not a note, whether the letter is unknown or the octave is left
// out.
TEST(SoundDescriptionData, NotesAndBrokenDescriptionsNameTheField) {
    EXPECT_NEAR(SoundDescription::NoteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(SoundDescription::NoteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(SoundDescription::NoteFrequency("F#3"), 185.0f, 0.01f);
    EXPECT_NEAR(SoundDescription::NoteFrequency("Bb2"), 116.54f, 0.01f);
    EXPECT_EQ(SoundDescription::NoteFrequency("H4"), 0.0f);
    EXPECT_EQ(SoundDescription::NoteFrequency("C"), 0.0f);

    struct Case {
        const char* text;
        const char* field;
    };
    // The expected field is the path to the fault, with list positions counted from 0. It may name
    // something the text lacks, as a loop without a length reports "length".
    const Case cases[] = {
        {R"({"voices": [{"wave": "sqare"}]})", "voices[0].wave"},
        {R"({"voices": [{"frequency": "high"}]})", "voices[0].frequency"},
        {R"({"voices": [{"sustain": 2}]})", "voices[0].sustain"},
        {R"({"voices": [{"colour": 1}]})", "voices[0].colour"},
        {R"({"voices": []})", "voices"},
        {R"({"voices": [{}], "loop": true})", "length"},
        {R"({"voices": [{"note": "X9"}]})", "voices[0].note"},
        {R"({"tempo": 90, "bars": 1, "instruments": {"a": {}}, "tracks": [{"instrument": "b", "notes": "C4:1"}]})", "tracks[0].instrument"},
        {R"({"tempo": 90, "bars": 1, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:4 D4:1"}]})", "tracks[0].notes"},
        {R"({"tempo": 90, "bars": 1, "instruments": {"a": {}}, "tracks": [{"instrument": "a", "notes": "C4:x"}]})", "tracks[0].notes"},
        {R"({"tempo": 90, "bars": 1, "instruments": {"a": {"start": 1}}, "tracks": [{"instrument": "a", "notes": "C4"}]})", "instruments.a.start"},
    };
    for (const Case& c : cases) {
        try {
            SoundDescription::FromText(c.text, "bad", "sounds/bad.json");
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const DataError& e) {
            EXPECT_EQ(e.field(), c.field) << c.text << " -> " << e.what();
            EXPECT_EQ(e.file(), "sounds/bad.json");
        }
    }
    EXPECT_THROW(SoundDescription::FromText("{oops", "bad"), DataError);
}

TEST(SoundDescriptionData, MusicTracksBecomeTimedVoices) {
    // A beat lasts 60 / 120 = 0.5 s. C4 starts at 0, the rest takes beat two without making a
    // voice, and E4 and G4 share the start at 1.0 s: three voices in 4 * 0.5 = 2 s.
    SoundDescription d = SoundDescription::FromText(R"({"tempo": 120, "beatsPerBar": 4, "bars": 1,
        "instruments": {"k": {"wave": "triangle", "gate": 0.5, "octave": 1}},
        "tracks": [{"instrument": "k", "notes": "C4:1 -:1 E4+G4:2"}]})", "song");
    // The text has no "loop" key: a description with tracks loops by itself.
    EXPECT_TRUE(d.loop);
    EXPECT_FLOAT_EQ(d.Duration(), 2.0f) << "one bar of four beats at 120 bpm";
    ASSERT_EQ(d.voices.size(), 3u);
    EXPECT_FLOAT_EQ(d.voices[0].start, 0.0f);
    EXPECT_FLOAT_EQ(d.voices[0].duration, 0.25f) << "a beat of 0.5 s at gate 0.5";
    EXPECT_NEAR(d.voices[0].frequency, 2 * 261.63f, 0.02f) << "an octave up";
    EXPECT_FLOAT_EQ(d.voices[1].start, 1.0f) << "after the rest";
    EXPECT_FLOAT_EQ(d.voices[2].start, 1.0f) << "a chord starts together";
    EXPECT_EQ(d.voices[2].wave, Waveform::Triangle);
}

class ShippedSounds : public ::testing::Test {
protected:
    // One channel makes frames and samples the same count, which the loudness, seam and WAV checks
    // below rely on. The fixture is rebuilt for each test, so no clip carries over.
    SoundLibrary library{SoundLibrary::DefaultDirectory(), kRate, 1};
};

TEST_F(ShippedSounds, TheSetIsCompleteAndEveryOneIsAudibleUnclippedAndOfItsLength) {
    std::vector<std::string> names = library.Names();
    for (auto& [name, loops] : kRequired)
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << "missing sound " << name;

    auto dir = std::filesystem::temp_directory_path() / ("stickduo-sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Synthesizer synth(kRate);
    std::vector<std::vector<int16_t>> seen;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SoundDescription d = library.LoadDescription(name);
        AudioClipPtr clip = library.Load(name);
        // Length: what the description says, to the sample; short for effects.
        EXPECT_EQ(clip->frames(), size_t(std::lround(d.Duration() * kRate)));
        if (!d.loop) {
            EXPECT_GT(clip->length(), 0.01f);
            EXPECT_LT(clip->length(), 1.5f) << "effects stay short";
        } else {
            EXPECT_GE(clip->length(), 1.0f) << "a loop long enough not to drone";
        }
        // Not silent, not clipped, normalised.
        EXPECT_GT(clip->Rms(), 0.01f);
        EXPECT_GT(clip->Peak(), 0.1f);
        EXPECT_LE(clip->Peak(), std::pow(10.0f, d.peakDb / 20.0f) + 1e-3f);
        EXPECT_EQ(clip->FullScaleSamples(), 0u);
        std::vector<float> mono;
        for (int16_t s : clip->samples()) mono.push_back(s / 32767.0f);
        float loudest = 20 * std::log10(synth.LoudestWindowRms(mono));
        // A clip held back by its peak ceiling ends up quieter than asked, so its loudness is left
        // unchecked; within 2e-3 of the ceiling counts as held back.
        bool peakLimited = clip->Peak() > std::pow(10.0f, d.peakDb / 20.0f) - 2e-3f;
        if (!peakLimited) {
            EXPECT_NEAR(loudest, d.loudnessDb, 0.3f);
        }
        if (kRequired.count(name)) {
            EXPECT_EQ(d.loop, kRequired.at(name));
        }
        // A loop's last sample runs into its first as smoothly as any two neighbours inside it.
        if (d.loop) {
            // In a looping player back() is followed by front(); a larger jump there than anywhere
            // inside the clip could be heard as a click.
            const auto& s = clip->samples();
            int largestStep = 0;
            for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
            EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
        }
        // Every sound is its own.
        for (const auto& other : seen) EXPECT_NE(other, clip->samples());
        seen.push_back(clip->samples());

        // The WAV file reads back, through SDL's own reader, as the same samples.
        auto file = dir / (name + ".wav");
        ASSERT_TRUE(clip->SaveWav(file));
        SDL_AudioSpec wavFormat;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        ASSERT_NE(SDL_LoadWAV(file.string().c_str(), &wavFormat, &buf, &len), nullptr) << SDL_GetError();
        EXPECT_EQ(wavFormat.freq, kRate);
        EXPECT_EQ(wavFormat.channels, 1);
        EXPECT_EQ(wavFormat.format, AUDIO_S16LSB);
        // Two bytes per mono sample. A wrong length has to end the test here, or memcmp could read
        // past buf. Comparing raw bytes relies on a little-endian host, matching the file's
        // S16LSB.
        ASSERT_EQ(len, clip->samples().size() * 2);
        EXPECT_EQ(std::memcmp(buf, clip->samples().data(), len), 0);
        SDL_FreeWAV(buf);
    }
    std::filesystem::remove_all(dir);
}

TEST_F(ShippedSounds, BrokenOrMissingNamesFailCleanly) {
    EXPECT_EQ(library.Get("../input"), nullptr) << "never outside the folder";
    EXPECT_EQ(library.Get("no such sound"), nullptr);
    // Get reports a bad name as nullptr, Load as an exception.
    EXPECT_THROW(library.Load("no such sound"), DataError);
    EXPECT_TRUE(library.Has("coin"));
    EXPECT_EQ(library.Get("coin"), library.Get("coin")) << "synthesised once, then shared";
}

}  // namespace
