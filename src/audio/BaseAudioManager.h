#pragma once
// The game's audio layer: one music channel, a pool of effect channels with a limit per
// clip on how many may play it at once, random pitch variation, and music fades. The two
// managers on it (AudioManager, HybirdAudioManager) look clips up by name, id or
// position in their collections; scene objects reach them through data-bound events
// (AudioSFX, HybirdAudioSFX, SceneMusic).
//
// Channels. The effect pool is the AudioSources on the manager's children (set up in the
// scene, or made by CreateAudioSources: a pool of 4 or fewer is filled up to 16 children
// "SFX_<n>"), plus one "unlimited" channel for one-shots that have no limit. The music
// channel is not an object of the scene: it is the sound system's one music channel,
// shared by every manager of the world (and by the kit's SoundManager), so music carries
// on across a scene load and a new scene's manager finds the clip still playing.
//
// Switches. The kit's SoundManager owns the player's two switches (kept in the data
// directory). A manager reads them when it wakes and follows every change of them
// (SoundSettingsEvent); EnableMusic and EnableSFX change them there, so a manager can
// never disagree with the pause menu's toggles.
//
// Fades run in real (unscaled) time, so they carry on while a paused level holds the
// time scale at 0. One music fade runs at a time: a new fade, PlayMusic or StopMusic
// replaces the running one, whose end (a stop, a callback) then never happens.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/kit/managers/SoundSettingsEvent.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundHandle.h"

namespace Utilities::Components {

class BaseAudioManager : public Engine::Component, public Engine::SoundSettingsListener {
public:
    using Callback = std::function<void()>;

    // Pool sizes of CreateAudioSources.
    static constexpr int kMinimumPool = 4;  // a pool of this many or fewer is filled up ...
    static constexpr int kFilledPool = 16;  // ... to this many
    // Seconds of the music fades, whatever duration is asked (only its sign counts).
    static constexpr float kMusicFadeIn = 3.0f;
    static constexpr float kMusicFadeOut = 1.0f;

    bool EnabledSFX() const { return mEnabledSFX; }
    bool EnabledMusic() const { return mEnabledMusic; }
    // The music channel's level, 0..1 (before the music switch's mute).
    float MusicVolume() const;

    // Music on or off (through the SoundManager's switch): the music channel is muted
    // exactly when off, and started (muted or not) when it holds a clip it is not playing.
    void EnableMusic(bool pValue);
    // Effects on or off (through the SoundManager's switch): the pool's channels are
    // muted exactly when off (the unlimited channel is not touched; the switch's own mute
    // silences it).
    void EnableSFX(bool pValue);

    // Plays `clip` on a channel of the pool (limitNumber > 0: at most that many channels
    // play it at once, further requests play nothing), or one-shot on the unlimited
    // channel (limitNumber <= 0 and not looping). pPitchRandomMultiplier m != 1: the pitch
    // is multiplied by a value drawn from [1/m, 1] or [1, m], each half the time.
    void PlaySFX(const Engine::AudioClipPtr& clip, int limitNumber, bool pLoop, float pPitchRandomMultiplier);
    // Stops every pool channel playing `clip` (the same clip object) and clears it.
    void StopSFX(const Engine::AudioClipPtr& clip);
    void StopSFXs();

    // Sets the music channel's clip and, when music is on, starts it: at pVolume at once,
    // or (pFadeDuration > 0) from silence to pVolume in kMusicFadeIn seconds. A missing
    // clip only ends a stop that was requested.
    void PlayMusic(const Engine::AudioClipPtr& clip, bool pLoop, float pFadeDuration, float pVolume);
    // Starts the channel's clip again from its start, music switch or not.
    void PlayMusic(float pFadeDuration, float pVolume);
    // Nothing when no music plays. Else a stop is requested; pFadeDuration > 0: the level
    // falls to silence in kMusicFadeOut seconds, then the channel stops (its level back to
    // what it was) and pOnComplete runs; otherwise it stops at once, without pOnComplete.
    void StopMusic(float pFadeDuration, Callback pOnComplete = {});
    // From the current level to pValue in pFadeDuration seconds, then pOnComplete.
    // Nothing while a stop is requested (until music is started again).
    void SetMusicVolume(float pValue, float pFadeDuration, Callback pOnComplete = {});
    // Every pool channel's level to pValue at once; pOnComplete once per pool channel.
    // Nothing while a music stop is requested. The duration is not used.
    void SetSFXVolume(float pValue, float pFadeDuration, Callback pOnComplete = {});

    // Collects the pool from the AudioSources under the manager's object (depth first),
    // names them "SFX_<n>", fills a small pool up to kFilledPool and adds the unlimited
    // channel when there is none. Awake calls it.
    void CreateAudioSources();
    // One more pool channel, "SFX_<previous pool size>", at the end of the pool.
    Engine::AudioSource* CreateMoreSFXSource();

    // What the music channel holds and does (tests, the scene's music).
    Engine::AudioClipPtr MusicClip() const;
    bool MusicPlaying() const;
    bool MusicFading() const { return mFade.active; }
    bool StopRequested() const { return mStopPlaying; }
    const std::vector<Engine::Ref<Engine::AudioSource>>& SFXSources() const { return mSFXSources; }
    Engine::AudioSource* SFXSourceUnlimited() const { return mSFXSourceUnlimited.Get(); }

    void Awake() override;
    void OnEnable() override { KitEventStartListening(); }
    void OnDisable() override { KitEventStopListening(); }
    void Update() override;
    void OnKitEvent(const Engine::SoundSettingsEvent& e) override;

protected:
    bool mEnabledSFX = true;
    bool mEnabledMusic = true;
    std::vector<Engine::Ref<Engine::AudioSource>> mSFXSources;
    Engine::Ref<Engine::AudioSource> mSFXSourceUnlimited;
    bool mStopPlaying = false;

private:
    // Algorithm of a fade: every frame elapsed grows by the real frame time; below the
    // duration `update` gets elapsed / duration, then `finished` runs once.
    struct Fade {
        bool active = false;
        float duration = 0.0f;
        float elapsed = 0.0f;
        uint64_t startFrame = 0;  // not ticked in the frame it starts
        std::function<void(float)> update;
        Callback finished;
    };
    void StartFade(float duration, std::function<void(float)> update, Callback finished);
    void FadeVolumeIn(float pFadeDuration, float pVolume);
    void ApplyMusicSwitch(bool on);
    void ApplySFXSwitch(bool on);
    Engine::AudioSource* ChooseChannel(const Engine::AudioClipPtr& clip, int limitNumber, bool pLoop);
    Engine::AudioSource* AddChannel(const std::string& name);

    Fade mFade;
};

}  // namespace Utilities::Components
