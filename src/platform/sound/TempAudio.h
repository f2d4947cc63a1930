#pragma once
// A temporary sound source at a point, for stage objects: PlayClipAtPoint makes an
// object named "TempAudio" (under `parent`, usually the sound manager, or at the root)
// with a fully positional AudioSource (linear fall-off to silence at maxDistance, muted
// with the effects) that starts at once. A one-shot's object removes itself when the
// clip's length of game (scaled) time has passed since it was made; a looping one stays
// until its source is stopped (or the object is destroyed), and then removes itself.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"

namespace Engine {

class Transform;

class TempAudio : public Component {
public:
    // The source playing, or an empty handle when the clip is missing (logged by the
    // library) or there is no world.
    static Ref<AudioSource> PlayClipAtPoint(const AudioClipPtr& clip, Vector3 position, float maxDistance,
                                           bool loop = false, float volume = 1.0f, Transform* parent = nullptr);
    static Ref<AudioSource> PlayClipAtPoint(const std::string& clipName, Vector3 position, float maxDistance,
                                           bool loop = false, float volume = 1.0f, Transform* parent = nullptr);

    void Update() override;

    float length = 0.0f;    // seconds of the clip
    bool loop = false;
    double startTime = 0.0; // game time when it was made

private:
    Ref<AudioSource> mSource;
};

}  // namespace Engine
