#pragma once
// A sound source on a game object: plays a clip by name from the sound system's
// library, optionally positional at the object (it follows the object while it plays).
// Changing volume, mute, spatialBlend or maxDistance while it plays takes effect the
// next frame; changing clip, loop or pitch takes effect at the next Play.
// Disabling or destroying the component stops what it plays. Its sounds take their level
// from the source every frame, so set `volume` rather than the handle's volume.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/SoundHandle.h"

namespace Engine {

class AudioSource : public Component {
public:
    // Level data.
    std::string clip;            // sound name in the library
    bool loop = false;
    float volume = 1.0f;         // 0..1
    float pitch = 1.0f;
    float spatialBlend = 0.0f;   // 0 plain, 1 positional at this object
    float maxDistance = 20.0f;   // world units where a positional sound falls silent
    bool playOnAwake = true;     // plays each time the source becomes enabled
    bool mute = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Plays the clip from its start, replacing what this source played (not its one-shots).
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    bool isPlaying() const { return mHandle.IsPlaying(); }
    // Overlaps `clip` once with whatever this source plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1.0f);
    void PlayOneShot(const std::string& clipName, float volumeScale = 1.0f);

    // A clip made or looked up in code; also sets `clip` to its name.
    void SetClip(AudioClipPtr clip);
    // The clip Play uses: the one given to SetClip when `clip` still names it, else the
    // library's clip of that name (nullptr when there is none).
    AudioClipPtr ResolveClip();
    // The sound started by Play (empty before).
    const SoundHandle& handle() const { return mHandle; }
    // Seconds of the clip played so far.
    float time() const { return mHandle.elapsed(); }

private:
    SoundHandle StartVoice(const AudioClipPtr& clip, bool loopIt, float volumeScale);

    AudioClipPtr mClip;
    SoundHandle mHandle;
    std::vector<SoundHandle> mOneShots;
};

}  // namespace Engine
