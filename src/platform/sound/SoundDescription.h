#pragma once
// A sound described in data (assets/sounds/<name>.json), ready for the Synthesizer.
//
// An effect layers voices (every field of SynthVoice, by the same name; the wave and
// slide curve by name):
//   {
//     "loudness": -18,      // target RMS in dBFS after normalising (default -18)
//     "peak": -1,           // the peak never goes above this, dBFS (default -1)
//     "length": 0.4,        // seconds; default: until the last voice is silent
//     "loop": false,        // true: the end runs seamlessly into the start
//     "voices": [
//       {"wave": "square", "frequency": 300, "endFrequency": 700, "duration": 0.12,
//        "attack": 0.004, "decay": 0.08, "sustain": 0.3, "release": 0.08, "lowpass": 3000}
//     ]
//   }
// A piece of music is a loop of notes played by named instruments (voice templates):
//   {
//     "tempo": 96, "beatsPerBar": 4, "bars": 4, "loudness": -22,
//     "instruments": {"keys": {"wave": "triangle", "attack": 0.01, "release": 0.3, "gate": 0.9}},
//     "tracks": [{"instrument": "keys", "volume": 0.8, "notes": "C4:1 E4:1 G4+B4:2 -:4"}]
//   }
// Notes are tokens "NAME:BEATS": a pitch (C4, F#3, Bb2), several joined by '+' for a
// chord, or '-' for a rest; a note sounds for BEATS × gate of its instrument (default
// 0.9) and then releases. A music loop wraps what rings past its end into its start.
// Comments are allowed. Every fault is a DataError naming the file and the field.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/sound/SynthVoice.h"

namespace Engine {

class SoundDescription {
public:
    std::string name;
    std::vector<SynthVoice> voices;
    float length = -1.0f;        // below 0: until the last voice is silent
    bool loop = false;
    bool wrapTail = false;       // a loop that adds what rings past the end to the start (music)
    float loudnessDb = -18.0f;   // target RMS, dBFS
    float peakDb = -1.0f;        // ceiling of the peak, dBFS

    // Seconds of the rendered sound.
    float Duration() const;

    // Throws DataError naming `file` and the field at fault.
    static SoundDescription FromJson(const nlohmann::json& j, const std::string& name, const std::string& file = {});
    static SoundDescription FromText(std::string_view text, const std::string& name, const std::string& file = {});

    // "A4" = 440 Hz, "C4" = 261.63 Hz, sharps '#', flats 'b'; returns 0 for a bad name.
    static float NoteFrequency(std::string_view note);
};

}  // namespace Engine
