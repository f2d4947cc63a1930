#pragma once
// A platform that crumbles under a stickman and grows back. A collider tagged "Player"
// whose feet come into the trigger on this object from above (entering it, or standing
// in it grounded: a stickman that walks on from the side breaks it once it stands on it)
// starts a break; one touching it from below or from the side while airborne does not.
//
// Break, in seconds from the touch:
//   0                          the pieces (the children of the first child) shake,
//                              `breakDelayEffect` emits dust, `platformBreakingSound`;
//   breakDelay                 gone: `platformExplodeSound`, `breakEffect` bursts, this
//                              object is switched off (what stood on it falls);
//   breakDelay + respawnDelay  back: `platformAppearSound`, `respawnEffect` sparkles,
//                              the object grows from scale 0 ...
//   ... + 1                    ... to full size. It can break again while it grows.
// The effects are kept outside this object (it is off while gone). Sounds are
// positional, audible up to 20 units. Timers are tweens on this object, so they run on
// while it is off; scaled game time.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Collider2D;
class ParticleSystem;
class Transform;
}  // namespace Engine

class BrokenPlatform : public Engine::Component {
public:
    // Level data.
    float breakDelay = 1.0f;    // seconds of shaking before it goes
    float respawnDelay = 2.0f;  // seconds it stays gone
    Engine::Ref<Engine::ParticleSystem> breakEffect;       // may be empty
    Engine::Ref<Engine::ParticleSystem> breakDelayEffect;  // may be empty
    Engine::Ref<Engine::ParticleSystem> respawnEffect;     // may be empty
    std::string platformBreakingSound = "crumble";  // "" for none
    std::string platformExplodeSound = "break";
    std::string platformAppearSound = "appear";

    static constexpr float kGrowSeconds = 1.0f;
    static constexpr float kSoundDistance = 20.0f;  // world units

    void Awake() override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerStay2D(Engine::Collider2D& other) override;

    // A break under way (shaking, gone, or not yet grown back).
    bool shaking() const { return mShaking; }

private:
    // Whether `other` is a stickman's box with its feet at or above the platform's top.
    bool FromAbove(const Engine::Collider2D& other) const;
    void Break();
    void Gone();
    void Back();
    void Play(const std::string& clip) const;
    static void Emit(Engine::ParticleSystem* effect, float rate);

    bool mShaking = false;
    Engine::Transform* sprite = nullptr;  // the first child; its children shake
    int mPiecesLeft = 0;                  // shakes still running in this break
};
