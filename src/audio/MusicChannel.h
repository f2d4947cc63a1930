#pragma once
// The audio managers' music channel: the sound system's one music channel, with the clip
// set on it (which may be set and not playing: music switched off), its loop flag, its
// level and its mute. One per world (WorldStates), shared by every manager of the world,
// so music set up by one scene's manager is what the next scene's manager finds.
//
// Setting a different clip stops what plays (as a channel does); Play starts the clip
// from its start. The kit's SoundManager may replace the music too: the channel then
// reads as not playing.
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundHandle.h"

namespace Utilities::Components {

class MusicChannel {
public:
    // The current world's channel; nullptr with no world.
    static MusicChannel* Current();

    const Engine::AudioClipPtr& clip() const { return mClip; }
    void clip(Engine::AudioClipPtr c);
    bool loop = true;
    float volume() const { return mVolume; }
    void volume(float v);  // 0..1, at once
    bool mute() const { return mMute; }
    void mute(bool m);

    bool isPlaying() const;
    void Play();
    void Stop();

private:
    void Apply();

    Engine::AudioClipPtr mClip;
    float mVolume = 1.0f;
    bool mMute = false;
    Engine::SoundHandle mHandle;
};

}  // namespace Utilities::Components
