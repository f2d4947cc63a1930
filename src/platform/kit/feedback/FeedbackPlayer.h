#pragma once
// A list of small effects played together on a signal (a jump, a death, a pickup):
// a sound, a particle system, a colour flash and a scale punch, each after its own
// delay. Level data fills `feedbacks`; code calls PlayFeedbacks.
//
//   { "FeedbackPlayer": { "feedbacks": [
//       { "kind": "Sound", "clip": "jump", "volume": 0.8 },
//       { "kind": "Particles", "particles": "./Dust", "delay": 0.05 },
//       { "kind": "Flash", "color": "#FFFFFFB0", "duration": 0.15 },
//       { "kind": "ScalePunch", "target": "../Model", "amount": [0.2, -0.2], "duration": 0.3 } ] } }
//
// Kinds:
// - Sound: `clip` by name through the SoundManager at `volume` (muted with the
//   effects); positional with a linear fall-off to silence at `maxDistance` world units
//   when that is above 0, else a plain one-shot at the play position.
// - Particles: `particles` is moved to the play position (when `moveToPosition`) and
//   played from its start.
// - Flash: `color` over everything for `duration` seconds, fading from the colour's
//   alpha to 0. With a `target` object that has a SpriteRenderer or a UI graphic, only
//   that one is tinted to `color` and eased back to its own colour instead.
// - ScalePunch: `target`'s local scale grows by `amount` (a share per axis: 0.2 is 20%
//   larger, -0.2 smaller) at the first swing's peak and settles back with decaying
//   swings (`vibrato` swings a second, `elasticity` 0..1) over `duration` seconds. The
//   punch multiplies the scale, so changes others make meanwhile (a flip) are kept and
//   repeated punches never ratchet it; a new punch of the same target replaces the
//   running one.
//
// Times are seconds of game time (they stop while the game is paused), or of real time
// with `ignoreTimeScale` (feedbacks of pause screens). A feedback of delay 0 plays at
// once, inside PlayFeedbacks. A player on an inactive object plays nothing.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace Engine {

class ParticleSystem;

enum class FeedbackKind { Sound, Particles, Flash, ScalePunch };

struct Feedback {
    FeedbackKind kind = FeedbackKind::Sound;
    bool active = true;        // an inactive feedback is skipped
    float delay = 0.0f;        // seconds after PlayFeedbacks
    // Sound
    std::string clip;
    float volume = 1.0f;       // 0..1
    float maxDistance = 0.0f;  // world units; 0: not positional
    // Particles
    Ref<ParticleSystem> particles;
    bool moveToPosition = true;
    // Flash and ScalePunch
    Color color{1.0f, 1.0f, 1.0f, 0.6f};
    float duration = 0.2f;     // seconds
    Ref<GameObject> target;    // Flash: empty = the whole screen; ScalePunch: the punched object
    Vector2 amount{0.2f, 0.2f};  // ScalePunch: share of the scale added at the first peak, per axis
    float vibrato = 10.0f;
    float elasticity = 1.0f;

    // Seconds from its start until it has finished (its clip's length for a sound).
    float Length() const;
};

// A feedback from scene data: an object with "kind" and the fields above by name.
template <>
struct FieldCodec<Feedback> {
    static void Read(const nlohmann::json& j, Feedback& out, LoadContext& ctx);
};

class FeedbackPlayer : public Component {
public:
    std::vector<Feedback> feedbacks;
    bool ignoreTimeScale = false;  // real time: plays while the game is paused

    // Plays every active feedback at this object's position / at `position`.
    void PlayFeedbacks();
    void PlayFeedbacks(Vector3 position);
    // Drops the feedbacks still waiting for their delay, ends flashes and punches where
    // they are (scales go back to their rest), stops the particles it started.
    void StopFeedbacks();
    // From PlayFeedbacks until the last feedback has finished (or StopFeedbacks).
    bool isPlaying() const;

    void OnDisable() override;

private:
    Routine PlaySequence(Vector3 position, std::vector<size_t> order);
    void PlayOne(const Feedback& f, Vector3 position);
    void Flash(const Feedback& f);
    void Punch(const Feedback& f);
    struct Rest;
    void EndPunch(Rest& r);

    std::vector<RoutineHandle> mSequences;  // feedbacks waiting for their delay
    double mEndsAt = 0.0;                   // game or real seconds (see ignoreTimeScale)
    bool mPlaying = false;
    // What punches and tints return to when they end or are stopped.
    struct Rest {
        Ref<GameObject> object;
        std::shared_ptr<Vector2> factor;  // the punch's factor on the scale now
        Tween tween;
    };
    struct Tint {
        Ref<Component> component;  // a SpriteRenderer or a Graphic
        Color color;
        Tween tween;
    };
    std::vector<Rest> mPunched;
    std::vector<Tint> mTints;
    std::vector<Ref<GameObject>> mFlashObjects;
    std::vector<Ref<ParticleSystem>> mStartedParticles;
};

}  // namespace Engine
