#pragma once
// The kit's sound manager: one per world, kept across scene loads. Every sound of
// the kit and of the game's stage objects goes through it, so the player's two
// switches (sound effects on/off, music on/off) reach everything.
//
// Instance() makes one (an object "SoundManager" kept across loads) on first use. A
// SoundManager placed in a scene hands over to that one and removes itself (its object
// stays): when it is the first, its click clip and music volume are taken; its
// startMusic plays either way (the same piece carries on across loads).
//
// Settings: "kit-settings.json" in the player's data directory,
//   { "sfx": true, "music": true }
// read when the manager starts and written at once on every change. The data directory
// is the folder of the open preference store (the host opens it there), or the one set
// with SetSettingsDirectory; with neither the settings live in memory only. A missing
// file means both on; a broken one is reported and read as both on.
//
// Handles: every play returns an int handle (0 when nothing plays: no clip, no sound
// system, no free channel). One-shots end by themselves; loops stay in the list of
// looping sounds until StopLoopingSound or StopAllLoopingSounds.
// Effects off mutes every effect, positional ones included, without stopping them (a
// loop is heard again when effects come back on); music off mutes the music channel.
// Every change of a switch raises SoundSettingsEvent, so code that acts on the switches
// (starting music held back while it was off) follows this one owner of them.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Singleton.h"
#include "platform/engine/Vector3.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundHandle.h"

namespace Engine {

class SoundManager : public Component {
public:
    // Level data.
    std::string buttonClickClip = "click";
    float musicVolume = 1.0f;  // 0..1, the level PlayMusic plays at
    std::string startMusic;    // played when the manager starts, if set

    // Instance(): the live instance, made in the current world when there is none and
    // usable at once; nullptr only without a world. Existing(): never makes one.
    // Lifetime: a PersistentSingleton (Singleton.h).
    using Singleton = PersistentSingleton<SoundManager>;
    static SoundManager* Instance() { return Singleton::Instance(); }
    static SoundManager* Existing() { return Singleton::Existing(); }
    static constexpr const char* kInstanceObjectName = "SoundManager";
    // The made instance's settings, before it joins the frame.
    void BecomeInstance();

    // Where the settings file goes from now on (tools, tests); empty: the store's folder.
    static void SetSettingsDirectory(std::filesystem::path directory);
    // The settings file in use now; empty when settings live in memory only.
    static std::filesystem::path SettingsFile();
    static constexpr const char* kSettingsFileName = "kit-settings.json";

    void Awake() override;
    void Start() override;
    void Update() override;

    // A plain one-shot (or loop) at `position`, not positional; volume 0..1.
    int PlaySound(const std::string& clip, Vector3 position, bool loop = false, float volume = 1.0f);
    // A "TempAudio" child at `position`, fully positional: linear fall-off to silence at
    // `maxDistance` world units from the listener.
    int PlayPositional(const std::string& clip, Vector3 position, float maxDistance, bool loop, float volume);
    void StopLoopingSound(int handle);
    void StopAllLoopingSounds();
    // Whether `handle` still plays.
    bool IsPlaying(int handle) const;
    // Handles of the loops listed now.
    std::vector<int> LoopingSounds() const;
    // The level the mixer was last given for `handle` (after mute and distance); 0 when ended.
    float Gain(int handle) const;

    bool SfxOn() const { return mSfxOn; }
    bool MusicOn() const { return mMusicOn; }
    void SetSfx(bool on);
    void SetMusic(bool on);

    void PlayButtonClick();
    // Replaces the music (looping) with `clip`; "" stops it.
    void PlayMusic(const std::string& clip);
    void StopMusic();

private:
    struct Playing {
        int id = 0;
        bool loop = false;
        SoundHandle handle;          // plain sounds
        Ref<AudioSource> source;     // positional ones (their TempAudio object)
    };
    void LoadSettings();
    void SaveSettings() const;
    void ApplyMutes() const;
    const Playing* Find(int handle) const;
    static bool Ended(const Playing& p);

    bool mSfxOn = true;
    bool mMusicOn = true;
    bool mIsInstance = false;
    int mNextHandle = 1;
    std::vector<Playing> mPlaying;
};

}  // namespace Engine
