#pragma once
// The coin (or live) burst of the home screen: a particle burst that spreads out for
// 0.35 s and is then pulled, particle by particle, into its counter.
//
// Play() stops the system, draws its start speed uniformly from [minSpeed, maxSpeed]
// (Config::EasyRandom), plays it and plays soundCoinExplosion once. Every frame after
// that, once 0.35 s of scaled time have passed since the last Play(): emission stops (the
// live particles stay), gravity and start speed go to 0, and every live particle moves
// in a straight line toward the target by at most 13 units of the system a second
// (scaled frame time) without passing it; its z is kept. The pull replaces the
// particle's own motion (its velocity is zeroed), so the straight line and the
// no-overshoot rule hold for the whole frame. 0.1 s into the pull the coin sounds
// start: 4 times, a random wait of 0 to 0.3 s (scaled), then soundCoin once. A Play()
// during a pull starts the 0.35 s spread and the sound cycle again; the earlier
// particles are pulled with the new ones when it ends. Particles vanish when their
// lifetime ends.
//
// The target is transformTarget's world x, y, taken into the system's simulation space
// (its local space for a Local system). A target on a screen canvas and an effect on
// the stage (or the other way round) are matched through the main camera, so a burst
// on the stage flies into a counter of the overlay UI. Without a target the particles
// are not pulled (warned once).
//
// On a canvas (the prefabs ParticleGold and ParticleLive: a Local system drawn by a
// UIParticleRenderer on the home canvas, above its panels) the effect and its target
// are both UI objects, on the same screen canvas or on two of them: their world
// positions are both screen pixels, so the target goes into the system's local space
// as above and is then divided by the renderer's unitsPerParticleUnit, the system's
// units being particle units. Speeds (minSpeed, maxSpeed, the pull) are then particle
// units a second: 13 is 1300 canvas units a second at the default 100.
//
// Each burst spreads with the gravity the system had when this component woke (the
// pull zeroes it). No coin sounds play before the first Play().
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/render/Particle.h"
#include "platform/render/ParticleSystem.h"

class ParticleGold : public Engine::Component {
public:
    // Level data.
    std::string soundCoinExplosion;                // sound name, played by Play()
    std::string soundCoin;                         // sound name, four times per pull
    Engine::Ref<Engine::GameObject> transformTarget;  // where the particles fly (the counter)
    float minSpeed = 5.0f;                         // start-speed range of a burst, units of the system/s
    float maxSpeed = 10.0f;
    Engine::Ref<Engine::ParticleSystem> system;    // the burst; give it playOnAwake false

    // Particles fly at most this fast toward the target, units of the system per second.
    static constexpr float kPullSpeed = 13.0f;
    // Seconds a burst spreads freely before the pull.
    static constexpr float kSpreadSeconds = 0.35f;
    // Seconds into the pull when the coin sounds start.
    static constexpr float kSoundDelay = 0.1f;
    // Live particles read per frame; the buffer is shared by every instance.
    static constexpr int kBufferSize = 1000;

    // Starts a burst now.
    void Play();
    // Starts a burst after `delay` seconds of scaled time (ends with this object).
    void Play(float delay);

    // Seconds left of the spread (negative: seconds into the pull).
    float waitTime() const { return mWaitTime; }
    // Live particles read in the last pulling frame.
    int count() const { return mCount; }
    // The point pulled toward in the last pulling frame (the system's simulation space,
    // in particle units on a canvas).
    Engine::Vector2 target() const { return mTarget; }
    // The coin sounds of the current pull have started.
    bool playingSound() const { return mPlayingSound; }

    void Awake() override;
    void Update() override;

private:
    Engine::Routine PlayAfter(float delay);
    Engine::Routine CoinSounds();
    // The target in the system's simulation space; false without a target.
    bool TargetPoint(Engine::Vector2& out) const;
    // The one place sounds leave this effect: a plain one-shot at a world position.
    static void PlayClipOnce(const std::string& clip, Engine::Vector3 position);

    static std::vector<Engine::Particle>& SharedBuffer();

    float mWaitTime = kSpreadSeconds;
    int mCount = 0;
    Engine::Vector2 mTarget;
    bool mPlayingSound = true;  // nothing to sound for until the first Play()
    float mGravity = 0.0f;      // the system's own, put back for each spread
    bool mWarnedNoTarget = false;
    bool mWarnedNoSystem = false;
};
