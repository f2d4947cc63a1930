#pragma once
// A handle to one playing sound. It knows when the sound ended (its clip played out,
// it was stopped, its channel was taken for a newer sound, or the sound system went):
// then IsPlaying() is false and every setter is a no-op. A default handle is empty.
#include <memory>

#include "platform/sound/SoundVoice.h"

namespace Engine {

class SoundHandle {
public:
    SoundHandle() = default;
    explicit SoundHandle(std::shared_ptr<SoundVoice> voice) : mVoice(std::move(voice)) {}

    bool valid() const { return static_cast<bool>(mVoice); }
    bool IsPlaying() const { return mVoice && mVoice->playing; }
    // Ends the sound now (a no-op once it ended).
    void Stop();
    // The caller's level, 0..1; takes effect at once.
    void SetVolume(float volume);
    float volume() const { return mVoice ? mVoice->volume : 0.0f; }
    // Moves a positional sound (world units); ignored while it follows an object.
    void SetPosition(Vector2 position);

    // What the mixer was last given: the level after bus volume, mute and distance, and
    // the stereo pan. 0 for an ended sound.
    float gain() const { return IsPlaying() ? mVoice->gain : 0.0f; }
    float pan() const { return IsPlaying() ? mVoice->pan : 0.0f; }
    // Seconds played, seconds of the clip, the mixer channel (-1 when none).
    float elapsed() const { return mVoice ? static_cast<float>(mVoice->elapsed) : 0.0f; }
    float length() const { return mVoice ? static_cast<float>(mVoice->length) : 0.0f; }
    int channel() const { return IsPlaying() ? mVoice->channel : -1; }
    bool loop() const { return mVoice && mVoice->loop; }
    AudioClipPtr clip() const { return mVoice ? mVoice->clip : nullptr; }

    bool operator==(const SoundHandle& o) const { return mVoice == o.mVoice; }
    const std::shared_ptr<SoundVoice>& voice() const { return mVoice; }

private:
    std::shared_ptr<SoundVoice> mVoice;
};

}  // namespace Engine
