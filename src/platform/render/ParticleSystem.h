#pragma once
// Particles: emitted over time (rateOverTime a second) and in bursts, each with a
// lifetime, speed, size and rotation drawn between two constants, a start colour, and
// pulled by gravity (gravityModifier times 9.81 units/s² down). The shape decides where
// and which way they start; directions are in the object's space, "up" being its +y:
// - Point: from the object's position, in every direction;
// - Circle: from anywhere inside shapeRadius (on its rim with emitFromEdge), outward;
// - Cone: from the base of radius shapeRadius, within shapeAngle degrees of up;
// - Box: from anywhere in shapeBoxSize, up.
// Local simulation keeps the particles in the object's space (they move with it);
// World leaves them where they were born. The system runs for `duration` seconds and
// starts over when looping; a finished or stopped system keeps drawing its particles
// until they die. Over their life, a particle's colour is multiplied by a blend from
// colorOverLifetimeStart to colorOverLifetimeEnd and its size by one from
// sizeOverLifetimeStart to sizeOverLifetimeEnd, when enabled.
// Simulated in LateUpdate with game time (or real time with useUnscaledTime).
//
// The cameras draw it, unless a UIParticleRenderer on the same object draws it in its
// canvas instead (see Drawable::drawnByCameras).
#include <span>
#include <vector>

#include "platform/engine/RandomSource.h"
#include "platform/render/Drawable.h"
#include "platform/render/Particle.h"
#include "platform/render/RandomRange.h"
#include "platform/render/Sprite.h"

namespace Engine {

enum class ParticleShape { Point, Circle, Cone, Box };
enum class SimulationSpace { Local, World };

class ParticleSystem : public Drawable {
public:
    ParticleSystem();

    // Main.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;
    RandomRange startLifetime{5.0f};
    RandomRange startSpeed{5.0f};
    RandomRange startSize{1.0f};
    bool startSize3D = false;  // then startSizeX and startSizeY, apart
    RandomRange startSizeX{1.0f};
    RandomRange startSizeY{1.0f};
    RandomRange startRotation{0.0f};
    RandomRange angularVelocity{0.0f};
    Color startColor = Color::White();
    float gravityModifier = 0.0f;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
    int randomSeed = 0;  // 0: seeded from the engine's random source

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;
    std::vector<ParticleBurst> bursts;

    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;
    Vector2 shapeBoxSize{1.0f, 1.0f};
    bool emitFromEdge = false;

    // Over lifetime.
    bool colorOverLifetimeEnabled = false;
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd{1.0f, 1.0f, 1.0f, 0.0f};
    bool sizeOverLifetimeEnabled = false;
    float sizeOverLifetimeStart = 1.0f;
    float sizeOverLifetimeEnd = 0.0f;

    // Look: a sprite by name ("" = the soft round "Dot").
    std::string spriteName;

    // Starts (again from time 0 when it had stopped); keeps live particles.
    void Play();
    // Stops emitting; the live particles live on, or go at once with clear.
    void Stop(bool clear = false);
    void Pause() { mPaused = true; }
    void Clear() { mParticles.clear(); }
    // Emits now, whether playing or not.
    void Emit(int count);
    // Advances the system by `seconds` at once (in steps of at most 1/30 s).
    void Simulate(float seconds);

    // Playing until stopped, or until a finished non-looping system's particles are gone.
    bool isPlaying() const { return mPlaying; }
    bool isEmitting() const { return mPlaying && mEmitting && !mPaused; }
    bool isPaused() const { return mPaused; }
    int particleCount() const { return static_cast<int>(mParticles.size()); }
    // Seconds into the current cycle.
    float time() const { return mTime; }

    // Copies up to `size` live particles into `buffer`; returns how many.
    int GetParticles(Particle* buffer, int size) const;
    int GetParticles(std::vector<Particle>& buffer) const { return GetParticles(buffer.data(), static_cast<int>(buffer.size())); }
    // Replaces the live particles with the first `count` of `buffer` (at most
    // maxParticles); particles given no remaining life are dropped.
    void SetParticles(const Particle* buffer, int count);
    void SetParticles(const std::vector<Particle>& buffer, int count) { SetParticles(buffer.data(), std::min(count, static_cast<int>(buffer.size()))); }
    // The live particles as they are now, for drawing them without a copy (valid until
    // the system next changes).
    std::span<const Particle> particles() const { return mParticles; }

    // The sprite each particle is drawn with (spriteName, or "Dot"); null when unknown.
    const SpritePtr& sprite() const;

    // Colour and size a particle is drawn with now.
    Color CurrentColor(const Particle& p) const;
    Vector2 CurrentSize(const Particle& p) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    bool WorldBounds(RectF& out) const override;
    void Draw(DrawContext& ctx) override;

    // One simulation step of `dt` seconds (the frame calls it from LateUpdate).
    void Step(float dt);

private:
    void EmitOne();
    void RunEmission(float from, float to);

    std::vector<Particle> mParticles;
    RandomSource mRandom;
    bool mSeeded = false;
    bool mPlaying = false;
    bool mEmitting = false;
    bool mPaused = false;
    float mTime = 0.0f;         // into the current cycle, after the start delay
    float mDelayLeft = 0.0f;
    float mRateCarry = 0.0f;
    mutable SpritePtr mSprite;
    mutable std::string mSpriteResolved = "\x01";
};

}  // namespace Engine
