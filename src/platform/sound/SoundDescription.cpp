/*
 * Turns JSON text into a list of timed synth voices, checking the fields as it goes. FromText
 * parses and hands over to FromJson, which takes the music form when the object has tracks or
 * instruments and the effect form otherwise. Both forms fill voices through ReadVoice; music then
 * copies an instrument's voice for each note and works out its start and duration from the tempo.
 * A Reader carries the file label through these steps, and the first fault found throws, so a
 * half-filled description is never returned.
 */
#include "platform/sound/SoundDescription.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <sstream>

#include "platform/engine/DataError.h"
#include "platform/engine/DataFile.h"

namespace Engine {

namespace {

using json = nlohmann::json;

// Reads fields strictly: a wrong type or an unknown key names the field.
class Reader {
public:
    // Falls back to the sound's name as the label, so an error in text that came without a file
    // still says which sound it concerns.
    Reader(const std::string& file, const std::string& sound)
        : mFile(file.empty() ? "sound \"" + sound + "\"" : file) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& message) const {
        throw DataError(mFile, "", "", field, message);
    }

    // Needed because the readers below skip absent keys: a misspelt key would otherwise go
    // unnoticed and leave its default. It also makes sure that later lookups work on an object.
    void OnlyKeys(const json& o, const std::string& where, std::initializer_list<const char*> known) const {
        if (!o.is_object()) Fail(where, "expected an object");
        for (auto it = o.begin(); it != o.end(); ++it) {
            bool ok = false;
            for (const char* k : known) ok = ok || it.key() == k;
            if (!ok) {
                std::string list;
                for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
                Fail(Join(where, it.key()), "unknown field; known: " + list);
            }
        }
    }

    // Builds the path shown in errors: voices[0] and attack give voices[0].attack, while a
    // top-level key stands alone.
    static std::string Join(const std::string& where, const std::string& key) {
        return where.empty() ? key : where + "." + key;
    }

    // Leaves out untouched when the key is absent, so callers preload it with the default.
    void Number(const json& o, const std::string& where, const char* key, float& out, float min, float max) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_number()) Fail(Join(where, key), "expected a number");
        const double v = it->get<double>();
        // Written as a negated in-range test so that NaN, which fails both comparisons, is
        // rejected too.
        if (!(v >= min && v <= max)) {
            std::ostringstream s;
            s << "must be from " << min << " to " << max << ", got " << v;
            Fail(Join(where, key), s.str());
        }
        out = static_cast<float>(v);
    }

    void Boolean(const json& o, const std::string& where, const char* key, bool& out) const {
        auto it = o.find(key);
        if (it == o.end()) return;
        if (!it->is_boolean()) Fail(Join(where, key), "expected true or false");
        out = it->get<bool>();
    }

    // The pointer leads into the JSON object itself and is valid only while that object lives
    // unchanged; null means the key is absent.
    const std::string* Text(const json& o, const std::string& where, const char* key) const {
        auto it = o.find(key);
        if (it == o.end()) return nullptr;
        if (!it->is_string()) Fail(Join(where, key), "expected a text");
        return it->get_ptr<const std::string*>();
    }

private:
    std::string mFile;
};

// A new key for effect voices has to be listed here as well as read in ReadVoice, or OnlyKeys
// rejects it.
constexpr std::initializer_list<const char*> kVoiceKeys = {
    "wave", "start", "duration", "volume", "frequency", "endFrequency", "slideTime", "slide", "duty",
    "attack", "decay", "sustain", "release", "lowpass", "lowpassEnd", "resonance", "vibratoRate",
    "vibratoDepth", "tremoloRate", "tremoloDepth", "seed", "note"};

// Overwrites only the fields present in o, so v keeps what the caller set before, such as its
// seed. In a template the timing, pitch and slide keys fail in OnlyKeys; gate and octave pass here
// but are read by ReadMusic, as they are not part of the voice.
void ReadVoice(const Reader& r, const json& o, const std::string& where, SynthVoice& v, bool isTemplate) {
    if (isTemplate) {
        r.OnlyKeys(o, where, {"wave", "volume", "duty", "attack", "decay", "sustain", "release", "lowpass",
                              "lowpassEnd", "resonance", "vibratoRate", "vibratoDepth", "tremoloRate",
                              "tremoloDepth", "seed", "gate", "octave"});
    } else {
        r.OnlyKeys(o, where, kVoiceKeys);
    }
    if (const std::string* w = r.Text(o, where, "wave")) {
        static const std::map<std::string, Waveform> names = {{"sine", Waveform::Sine},
                                                              {"square", Waveform::Square},
                                                              {"triangle", Waveform::Triangle},
                                                              {"saw", Waveform::Saw},
                                                              {"noise", Waveform::Noise}};
        auto it = names.find(*w);
        if (it == names.end()) r.Fail(Reader::Join(where, "wave"), "unknown wave \"" + *w + "\"; one of: sine, square, triangle, saw, noise");
        v.wave = it->second;
    }
    if (const std::string* s = r.Text(o, where, "slide")) {
        if (*s == "linear") v.slide = SlideCurve::Linear;
        else if (*s == "exponential") v.slide = SlideCurve::Exponential;
        else r.Fail(Reader::Join(where, "slide"), "unknown curve \"" + *s + "\"; one of: linear, exponential");
    }
    r.Number(o, where, "start", v.start, 0.0f, 60.0f);
    r.Number(o, where, "duration", v.duration, 0.0f, 60.0f);
    r.Number(o, where, "volume", v.volume, 0.0f, 4.0f);
    r.Number(o, where, "frequency", v.frequency, 0.0f, 20000.0f);
    // Read after frequency, so the note wins when a voice gives both.
    if (const std::string* n = isTemplate ? nullptr : r.Text(o, where, "note")) {
        float f = SoundDescription::NoteFrequency(*n);
        if (f <= 0.0f) r.Fail(Reader::Join(where, "note"), "not a note name: \"" + *n + "\" (like A4, C#5, Bb3)");
        v.frequency = f;
    }
    r.Number(o, where, "endFrequency", v.endFrequency, 0.0f, 20000.0f);
    r.Number(o, where, "slideTime", v.slideTime, -1.0f, 60.0f);
    r.Number(o, where, "duty", v.duty, 0.01f, 0.99f);
    r.Number(o, where, "attack", v.attack, 0.0f, 10.0f);
    r.Number(o, where, "decay", v.decay, 0.0f, 10.0f);
    r.Number(o, where, "sustain", v.sustain, 0.0f, 1.0f);
    r.Number(o, where, "release", v.release, 0.0f, 10.0f);
    r.Number(o, where, "lowpass", v.lowpass, 0.0f, 20000.0f);
    r.Number(o, where, "lowpassEnd", v.lowpassEnd, 0.0f, 20000.0f);
    r.Number(o, where, "resonance", v.resonance, 0.3f, 8.0f);
    r.Number(o, where, "vibratoRate", v.vibratoRate, 0.0f, 50.0f);
    r.Number(o, where, "vibratoDepth", v.vibratoDepth, 0.0f, 12.0f);
    r.Number(o, where, "tremoloRate", v.tremoloRate, 0.0f, 50.0f);
    r.Number(o, where, "tremoloDepth", v.tremoloDepth, 0.0f, 1.0f);
    // Goes through a float to reuse Number's range check. Floats hold whole numbers exactly up to
    // 2^24, so nothing is lost below the limit of one million; the cast back cuts off a fraction.
    float seed = static_cast<float>(v.seed);
    r.Number(o, where, "seed", seed, 0.0f, 1.0e6f);
    v.seed = static_cast<unsigned>(seed);
}

// A voice without pitch or timing, copied for each note. A gate above 1 holds a note into the
// beats that follow it.
struct Instrument {
    SynthVoice voice;
    float gate = 0.9f;
    float octave = 0.0f;  // whole octaves added to every note
};

// Reads the instruments first because tracks refer to them by name. Each track then walks its
// notes with its own beat counter, so the tracks sound together rather than one after the other.
void ReadMusic(const Reader& r, const json& j, SoundDescription& d) {
    float tempo = 100.0f, beatsPerBar = 4.0f, bars = 4.0f;
    r.Number(j, "", "tempo", tempo, 20.0f, 400.0f);
    r.Number(j, "", "beatsPerBar", beatsPerBar, 1.0f, 16.0f);
    r.Number(j, "", "bars", bars, 1.0f, 256.0f);
    // At tempo 96 a beat lasts 60 / 96 = 0.625 s; 4 bars of 4 beats make 16 beats and a length of
    // 10 s.
    const float secondsPerBeat = 60.0f / tempo;
    const float totalBeats = beatsPerBar * bars;
    d.length = totalBeats * secondsPerBeat;
    d.loop = true;
    d.wrapTail = true;
    r.Boolean(j, "", "loop", d.loop);

    std::map<std::string, Instrument> instruments;
    auto ins = j.find("instruments");
    if (ins == j.end() || !ins->is_object() || ins->empty()) r.Fail("instruments", "expected an object of named instruments");
    for (auto it = ins->begin(); it != ins->end(); ++it) {
        Instrument in;
        std::string where = "instruments." + it.key();
        ReadVoice(r, it.value(), where, in.voice, true);
        r.Number(it.value(), where, "gate", in.gate, 0.05f, 4.0f);
        r.Number(it.value(), where, "octave", in.octave, -4.0f, 4.0f);
        instruments[it.key()] = in;
    }

    auto tracks = j.find("tracks");
    if (tracks == j.end() || !tracks->is_array() || tracks->empty()) r.Fail("tracks", "expected a list of tracks");
    for (size_t t = 0; t < tracks->size(); ++t) {
        const json& tr = (*tracks)[t];
        std::string where = "tracks[" + std::to_string(t) + "]";
        r.OnlyKeys(tr, where, {"instrument", "notes", "volume", "offset"});
        const std::string* insName = r.Text(tr, where, "instrument");
        if (!insName) r.Fail(where + ".instrument", "missing");
        auto found = instruments.find(*insName);
        if (found == instruments.end()) r.Fail(where + ".instrument", "no instrument named \"" + *insName + "\"");
        const Instrument& in = found->second;
        float trackVolume = 1.0f, offsetBeats = 0.0f;
        r.Number(tr, where, "volume", trackVolume, 0.0f, 4.0f);
        r.Number(tr, where, "offset", offsetBeats, 0.0f, totalBeats);
        const std::string* notes = r.Text(tr, where, "notes");
        if (!notes) r.Fail(where + ".notes", "missing");

        std::istringstream tokens(*notes);
        std::string token;
        float beat = offsetBeats;
        while (tokens >> token) {
            size_t colon = token.find(':');
            // A token without a colon lasts one beat; substr then takes the whole token, since
            // npos as a length means up to the end.
            float beats = 1.0f;
            std::string pitch = token.substr(0, colon);
            if (colon != std::string::npos) {
                try {
                    size_t used = 0;
                    beats = std::stof(token.substr(colon + 1), &used);
                    // stof stops at the first character it cannot use, so "1x" would pass as 1
                    // without this count. The throw lands in the catch below, which reports it
                    // like a missing or oversized number.
                    if (used != token.size() - colon - 1) throw std::invalid_argument("tail");
                } catch (const std::exception&) {
                    r.Fail(where + ".notes", "bad length in \"" + token + "\" (like C4:1 or -:0.5)");
                }
                if (!(beats > 0.0f)) r.Fail(where + ".notes", "a length must be above 0 in \"" + token + "\"");
            }
            if (pitch != "-") {
                std::stringstream chord(pitch);
                std::string one;
                // The notes of a chord share one start and duration; beat moves on once per token,
                // after this loop, and does so for rests too.
                while (std::getline(chord, one, '+')) {
                    float f = SoundDescription::NoteFrequency(one);
                    if (f <= 0.0f) r.Fail(where + ".notes", "not a note name: \"" + one + "\" in \"" + token + "\"");
                    SynthVoice v = in.voice;
                    // Each octave doubles or halves the frequency: C4 at 261.63 Hz with octave -1
                    // becomes 130.81 Hz.
                    v.frequency = f * std::pow(2.0f, in.octave);
                    v.start = beat * secondsPerBeat;
                    // At tempo 120 with gate 0.9 a one-beat note is held 0.5 * 0.9 = 0.45 s, while
                    // the next token still starts 0.5 s later.
                    v.duration = beats * secondsPerBeat * in.gate;
                    v.volume = in.voice.volume * trackVolume;
                    // Adding the number of voices so far gives the notes of one instrument
                    // different seeds.
                    v.seed = in.voice.seed + static_cast<unsigned>(d.voices.size());
                    d.voices.push_back(v);
                }
            }
            beat += beats;
        }
        // The allowance absorbs rounding in summed fractions, such as three notes of 0.3334
        // filling one beat. Rests and the offset count towards the limit; a track that ends early
        // is accepted.
        if (beat > totalBeats + 1e-3f) {
            std::ostringstream s;
            s << "the notes last " << beat << " beats, more than the loop's " << totalBeats;
            r.Fail(where + ".notes", s.str());
        }
    }
}

}  // namespace

// A set length wins even when voices ring longer. Otherwise the latest end of a voice counts,
// which gives 0 for an empty list.
float SoundDescription::Duration() const {
    if (length >= 0.0f) return length;
    float end = 0.0f;
    for (const SynthVoice& v : voices) end = std::max(end, v.start + v.Length());
    return end;
}

// Takes a letter, an optional sharp or flat and a single octave digit with an optional minus;
// anything left over gives 0. Only the first character may be in either case, so bb3 reads as B
// flat 3.
float SoundDescription::NoteFrequency(std::string_view note) {
    if (note.size() < 2) return 0.0f;
    static const int semis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    char letter = note[0];
    if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'G') return 0.0f;
    int semitone = semis[letter - 'A'];
    size_t i = 1;
    // The semitone may leave the range 0 to 11 and needs no wrapping: Cb4 comes to 60 - 1 = 59,
    // the same as B3.
    if (note[i] == '#') { ++semitone; ++i; }
    else if (note[i] == 'b') { --semitone; ++i; }
    if (i >= note.size()) return 0.0f;
    bool negative = false;
    if (note[i] == '-') { negative = true; ++i; }
    if (i + 1 != note.size() || note[i] < '0' || note[i] > '9') return 0.0f;
    int octave = (note[i] - '0') * (negative ? -1 : 1);
    // MIDI numbers put C4 at 60 and A4 at 69. Bb3 gives (3 + 1) * 12 + 10 = 58, eleven semitones
    // below A4, hence 233.08 Hz.
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

SoundDescription SoundDescription::FromJson(const json& j, const std::string& name, const std::string& file) {
    Reader r(file, name);
    SoundDescription d;
    d.name = name;
    if (!j.is_object()) r.Fail("", "a sound description is an object");
    // Either key alone selects music, so a piece lacking the other is told what is missing instead
    // of getting an unknown field error.
    bool isMusic = j.contains("tracks") || j.contains("instruments");
    if (isMusic) {
        r.OnlyKeys(j, "", {"tempo", "beatsPerBar", "bars", "instruments", "tracks", "loudness", "peak", "loop"});
        ReadMusic(r, j, d);
    } else {
        r.OnlyKeys(j, "", {"voices", "length", "loop", "loudness", "peak"});
        auto voices = j.find("voices");
        if (voices == j.end() || !voices->is_array() || voices->empty()) r.Fail("voices", "expected a list of at least one voice");
        for (size_t i = 0; i < voices->size(); ++i) {
            SynthVoice v;
            // The default seed follows the position, 1 for the first voice, and is set before
            // ReadVoice so that a seed in the data replaces it.
            v.seed = static_cast<unsigned>(i + 1);
            ReadVoice(r, (*voices)[i], "voices[" + std::to_string(i) + "]", v, false);
            d.voices.push_back(v);
        }
        r.Number(j, "", "length", d.length, 0.001f, 60.0f);
        r.Boolean(j, "", "loop", d.loop);
        // Number accepts no length below 0.001, so a negative one can only be the untouched
        // default, meaning the field is missing.
        if (d.loop && d.length < 0.0f) r.Fail("length", "a loop needs its length");
    }
    r.Number(j, "", "loudness", d.loudnessDb, -60.0f, 0.0f);
    r.Number(j, "", "peak", d.peakDb, -30.0f, 0.0f);
    return d;
}

// The parser gets the same label that Reader would build, so syntax errors and field errors name
// the sound alike.
SoundDescription SoundDescription::FromText(std::string_view text, const std::string& name, const std::string& file) {
    return FromJson(DataFile::Parse(text, file.empty() ? "sound \"" + name + "\"" : file), name, file);
}

}  // namespace Engine
