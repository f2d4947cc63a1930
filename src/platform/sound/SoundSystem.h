#pragma once
// Sound through SDL_mixer: one music channel and a pool of effect channels.
//
// Timing is the game's, not the device's: a sound is playing from Play until its clip's
// length of real (unscaled) frame time has passed, counted from the frame after the one
// it started in, or until it is stopped. So headless runs and tests see the same
// lengths and channel use as a player would, and the dummy audio driver plays silently
// with the same bookkeeping. When no audio device can be opened at all, a warning is
// logged once and the bookkeeping goes on without the mixer.
//
// Positional sounds: the listener is the camera (the host sets its position each
// frame). A sound with spatialBlend 1 falls off linearly from full level at the
// listener to silence at its maximum distance (distance in the x-y plane), and is
// panned by its x offset: fully to one side `panWidth` world units away, where the far
// ear still keeps 1 - maxPan of the level. spatialBlend between 0 and 1 mixes the plain
// and the positional level. Levels and pans are updated every frame (LateFrame).
//
// Effects and music have their own volume and mute; a muted bus keeps playing silently.
// When every effect channel is busy, the oldest one-shot is cut for the new sound; if
// every channel holds a loop, the new sound is not played (warned once).
//
// Held (paused(true)): every channel, the music's included, stops where it is and no
// sound's time runs until paused(false) (the host holds the sound while the game cannot
// be seen or heard: out of focus, minimised, in the background). A sound started while
// held waits too.
//
// Start observers: every sound that takes a channel (an effect or the music) is reported
// once, after it started, with its handle; tools and tests count what a scenario plays.
// A sound that found no clip or no channel is not reported.
//
// One sound system at a time (the mixer is process-wide); Current() is the newest.
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/engine/Vector2.h"
#include "platform/sound/SoundHandle.h"
#include "platform/sound/SoundLibrary.h"

namespace Engine {

class AudioSource;

struct SoundSettings {
    int frequency = 44100;      // asked of the device; the library renders at what it grants
    int effectChannels = 16;
    int chunkSize = 1024;       // device buffer in sample frames
    bool openDevice = true;     // false: bookkeeping only (tools that never play sound)
    float panWidth = 5.4f;      // world units of x offset for a full pan (half the stage's width)
    float maxPan = 0.8f;
};

// How a sound is played.
struct PlayOptions {
    bool loop = false;
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed and pitch factor (a resampled copy of the clip)
    float spatialBlend = 0.0f;  // 0 plain .. 1 positional
    float maxDistance = 20.0f;
    Vector2 position;
    Ref<GameObject> follow;     // the position follows this object while it lives
    // AudioSource's own: level (× sourceScale), mute, spatialBlend and maxDistance are
    // read from this source every frame while it lives.
    Ref<AudioSource> source;
    float sourceScale = 1.0f;
};

class SoundSystem : public FrameSystem {
public:
    SoundSystem();
    ~SoundSystem() override;
    SoundSystem(const SoundSystem&) = delete;
    SoundSystem& operator=(const SoundSystem&) = delete;

    static SoundSystem* Current();

    // Opens the audio device (SDL audio and SDL_mixer). Returns whether a device is open;
    // false is not an error to the game: everything keeps working silently.
    bool Init(const SoundSettings& settings = {});
    // Opens the device of a system started without one (`openDevice` false): a window
    // shows its first frame before probing the machine's audio, which can take a tenth
    // of a second where there is none. Sounds started before keep their time silently;
    // those started from now on are heard. Returns whether a device is open.
    bool OpenDevice();
    // Stops everything and closes the device. Init may be called again.
    void Shutdown();
    bool deviceOpen() const { return mDeviceOpen; }
    int sampleRate() const { return mSampleRate; }
    int outputChannels() const { return mOutputChannels; }
    int effectChannels() const { return mSettings.effectChannels; }
    const SoundSettings& settings() const { return mSettings; }

    // The sounds by name, synthesised at the device's format.
    SoundLibrary& library() { return mLibrary; }
    AudioClipPtr Clip(const std::string& name) { return mLibrary.Get(name); }

    // Plays an effect. An empty handle when there is no clip or no channel for it.
    SoundHandle Play(const AudioClipPtr& clip, const PlayOptions& options = {});
    SoundHandle Play(const std::string& clipName, const PlayOptions& options = {});
    // Positional shorthand: at `position`, fully spatial.
    SoundHandle PlayAt(const std::string& clipName, Vector2 position, float maxDistance, bool loop = false, float volume = 1.0f);
    void Stop(const SoundHandle& handle) { StopVoice(handle.voice()); }
    // Every effect (not the music).
    void StopAllEffects();

    // The music channel: one piece at a time, replacing what plays.
    SoundHandle PlayMusic(const AudioClipPtr& clip, bool loop = true, float volume = 1.0f);
    SoundHandle PlayMusic(const std::string& clipName, bool loop = true, float volume = 1.0f);
    void StopMusic();
    const SoundHandle& music() const { return mMusic; }

    float effectsVolume() const { return mEffectsVolume; }
    void effectsVolume(float v);
    float musicVolume() const { return mMusicVolume; }
    void musicVolume(float v);
    bool effectsMuted() const { return mEffectsMuted; }
    void effectsMuted(bool muted);
    bool musicMuted() const { return mMusicMuted; }
    void musicMuted(bool muted);

    bool paused() const { return mPaused; }
    void paused(bool held);

    Vector2 listenerPosition() const { return mListener; }
    void listenerPosition(Vector2 p) { mListener = p; }

    // Effects playing now (each holds one channel).
    int ActiveEffects() const;
    // Handles of the sounds playing now, music included.
    std::vector<SoundHandle> Playing() const;

    // Moves every sound on by `seconds` of real time: ends the one-shots whose clip
    // played out, follows objects and sources, updates levels and pans. LateFrame does
    // this with the frame's unscaled time; call it directly when there is no world.
    void Advance(float seconds);
    void LateFrame(World& world, float deltaTime, float unscaledDeltaTime) override;

    // The positional level at `distance` from the listener: 1 at 0, falling linearly
    // to 0 at `maxDistance` (and 0 beyond); 1 when maxDistance is not above 0.
    static float DistanceGain(float distance, float maxDistance);

    // Adds an observer of every sound started from now on; returns its id (above 0) for
    // RemoveStartObserver. An observer may not start or stop sounds.
    using StartObserver = std::function<void(const SoundHandle&)>;
    int AddStartObserver(StartObserver observer);
    void RemoveStartObserver(int id);

    // For SoundHandle and AudioSource.
    void StopVoice(const std::shared_ptr<SoundVoice>& voice);
    void Refresh(SoundVoice& voice);

private:
    void OpenDeviceNow();
    SoundHandle Start(std::shared_ptr<SoundVoice> voice, bool music);
    int FreeEffectChannel();
    void EndVoice(SoundVoice& voice);
    void ApplyToMixer(SoundVoice& voice);
    void WarnOnce(int& flag, const std::string& text);

    static SoundSystem* sCurrent;
    SoundSystem* mPrevious = nullptr;

    SoundSettings mSettings;
    SoundLibrary mLibrary;
    bool mDeviceOpen = false;
    bool mStartedSdlAudio = false;
    int mSampleRate = 44100;
    int mOutputChannels = 2;

    std::vector<std::shared_ptr<SoundVoice>> mVoices;  // playing, music included
    std::vector<SoundVoice*> mChannelOwner;            // per mixer channel; 0 is the music's
    SoundHandle mMusic;
    uint64_t mSerial = 0;

    float mEffectsVolume = 1.0f;
    float mMusicVolume = 1.0f;
    bool mEffectsMuted = false;
    bool mMusicMuted = false;
    bool mPaused = false;
    Vector2 mListener;

    std::vector<std::pair<int, StartObserver>> mStartObservers;
    int mNextObserver = 1;

    int mWarnedNoDevice = 0;
    int mWarnedNoChannel = 0;
    int mWarnedMixer = 0;
};

}  // namespace Engine
