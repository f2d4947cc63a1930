#pragma once
// The state of one playing sound, shared by the SoundSystem and every SoundHandle to it.
// Read it through SoundHandle; only the system writes it.
#include <cstdint>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/sound/AudioClip.h"

namespace Engine {

class AudioSource;
class SoundSystem;

enum class SoundBus { Effects, Music };

struct SoundVoice {
    SoundSystem* system = nullptr;  // cleared when the voice ends or the system goes
    AudioClipPtr clip;              // as played (a resampled copy when pitched)
    SoundBus bus = SoundBus::Effects;
    bool loop = false;
    float volume = 1.0f;        // the caller's level, 0..1
    float spatialBlend = 0.0f;  // 0: plain (no fall-off, no pan); 1: fully positional
    float maxDistance = 20.0f;  // world units where a positional sound falls silent
    Vector2 position;
    Ref<GameObject> follow;     // when set, position follows this object while it lives
    Ref<AudioSource> source;    // when set, volume, mute and distance settings come from it
    float sourceScale = 1.0f;   // with a source: its volume is multiplied by this (one-shots)
    double elapsed = 0.0;       // seconds played (real time)
    double length = 0.0;        // seconds of one pass of the clip
    int channel = -1;           // mixer channel; -1 when it has none
    uint64_t serial = 0;        // start order, for choosing which one-shot to cut
    bool fresh = true;          // started since the last advance: its first frame is not counted
    bool playing = true;
    float gain = 0.0f;          // the level given to the mixer: volume × bus × fall-off, 0..1
    float pan = 0.0f;           // -1 left .. 1 right
    int mixerVolume = -1;       // what the mixer channel was last set to (0..128, -1 none yet)
    int mixerLeft = -1, mixerRight = -1;
};

}  // namespace Engine
