/*
 * Emits particles on a repeating clock, moves them and draws each as a sprite. LateUpdate and
 * Simulate both feed Step, which first runs the emission clock through RunEmission and EmitOne,
 * then ages and moves everything in mParticles. Emission and life are tracked apart: mEmitting
 * ends with the clock or Stop, while mPlaying lasts until the remaining particles have died.
 * Random choices come from the system's own generator, which has to be seeded before the first
 * particle.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/render/RenderBindings.h"
#include "platform/render/SpriteLibrary.h"

namespace Engine {
namespace {

constexpr float kGravity = 9.81f;

// Counter-clockwise with y up: (1, 0) turned by 90 degrees is (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    float r = degrees * Mathf::Deg2Rad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

ParticleSystem::ParticleSystem() = default;

// Seeds once. A nonzero randomSeed makes the run repeatable; 0 draws a seed from the global
// generator. Play and Emit call this themselves, so they also work before Awake has run.
void ParticleSystem::Awake() {
    if (!mSeeded) {
        mRandom.Seed(randomSeed != 0 ? static_cast<uint64_t>(randomSeed) : Random::Global().Next());
        mSeeded = true;
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

// Does one of three things: nothing when already emitting, resume a paused system where it was, or
// restart the clock. A restart keeps the particles still alive from the previous run.
void ParticleSystem::Play() {
    if (!mSeeded) Awake();
    if (mPlaying && mEmitting && !mPaused) return;
    if (mPaused) {
        mPaused = false;
        return;
    }
    mPlaying = true;
    mEmitting = true;
    mTime = 0.0f;
    mDelayLeft = startDelay;
    mRateCarry = 0.0f;
    // Bursts at time 0 come out at once, not a frame late.
    if (mDelayLeft <= 0.0f) RunEmission(-1.0f, 0.0f);
}

// Without `clear`, living particles finish their lives and mPlaying stays set until Step drops the
// last. The pause is lifted too, or they would hang frozen.
void ParticleSystem::Stop(bool clear) {
    mEmitting = false;
    mPaused = false;
    if (clear) mParticles.clear();
    if (mParticles.empty()) mPlaying = false;
}

// Works regardless of emissionEnabled and of whether the system is playing, as Step moves
// particles in either case.
void ParticleSystem::Emit(int count) {
    if (!mSeeded) Awake();
    for (int i = 0; i < count; ++i) EmitOne();
}

// Builds position and direction in the object's frame, then converts them if the simulation runs
// in world space. At maxParticles the new particle is dropped. The order of the random draws is
// part of a seeded result: adding or moving one changes how existing seeds look.
void ParticleSystem::EmitOne() {
    if (static_cast<int>(mParticles.size()) >= maxParticles) return;
    Particle p;
    Vector2 pos, dir{0.0f, 1.0f};
    switch (shape) {
        case ParticleShape::Point: {
            float a = mRandom.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
            dir = {std::cos(a), std::sin(a)};
            break;
        }
        case ParticleShape::Circle: {
            float a = mRandom.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
            dir = {std::cos(a), std::sin(a)};
            // The square root spreads particles evenly over the area: a draw of 0.25 gives half
            // the radius, and that inner disc is a quarter of the area. Without it they would
            // crowd the centre.
            float r = emitFromEdge ? shapeRadius : shapeRadius * std::sqrt(mRandom.Value());
            pos = dir * r;
            break;
        }
        case ParticleShape::Cone: {
            // One number sets both place and lean. At 1 with shapeAngle 30 the particle starts at
            // the right end of the base and heads 30 degrees right of up; at 0 it goes straight
            // up.
            float across = mRandom.Range(-1.0f, 1.0f);
            pos = {across * shapeRadius, 0.0f};
            // Particles lean out with their place on the base, as from a cone's apex.
            dir = Rotate({0.0f, 1.0f}, -across * shapeAngle);
            break;
        }
        case ParticleShape::Box:
            pos = {mRandom.Range(-0.5f, 0.5f) * shapeBoxSize.x, mRandom.Range(-0.5f, 0.5f) * shapeBoxSize.y};
            break;
    }
    Vector2 velocity = dir * startSpeed.Pick(mRandom);
    // The position takes the full transform but the velocity just the rotation, so the object's
    // scale does not change the speed. Local particles are converted when drawn and follow the
    // object.
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        Vector3 wp = t.TransformPoint(Vector3{pos.x, pos.y, 0.0f});
        p.position = {wp.x, wp.y, wp.z};
        velocity = Rotate(velocity, t.rotation());
    } else {
        p.position = {pos.x, pos.y, 0.0f};
    }
    p.velocity = {velocity.x, velocity.y, 0.0f};
    // The floor keeps startLifetime above zero, so NormalizedAge can divide by it and starts at 0.
    p.startLifetime = std::max(1e-4f, startLifetime.Pick(mRandom));
    p.remainingLifetime = p.startLifetime;
    if (startSize3D) p.startSize = {startSizeX.Pick(mRandom), startSizeY.Pick(mRandom)};
    else {
        float s = startSize.Pick(mRandom);
        p.startSize = {s, s};
    }
    p.rotation = startRotation.Pick(mRandom);
    p.angularVelocity = angularVelocity.Pick(mRandom);
    p.startColor = startColor;
    mParticles.push_back(p);
}

// Emits what falls in the cycle time interval (from, to].
void ParticleSystem::RunEmission(float from, float to) {
    if (!emissionEnabled) return;
    // A negative `from` asks for bursts alone: it lets a burst at exactly 0 pass the `at > from`
    // test and adds nothing to the steady rate.
    if (from >= 0.0f) {
        // The fraction is carried between steps so low rates still emit. At 10 per second and
        // steps of 0.016 s each adds 0.16; the seventh reaches 1.12, emits one and keeps 0.12.
        mRateCarry += rateOverTime * (to - from);
        int n = static_cast<int>(mRateCarry);
        mRateCarry -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) EmitOne();
    }
    for (const ParticleBurst& b : bursts) {
        int cycles = std::max(1, b.cycles);
        for (int c = 0; c < cycles; ++c) {
            // Time 0.5 with 3 cycles 0.2 apart fires at 0.5, 0.7 and 0.9. The interval is open at
            // `from`, so a burst on the border of two steps fires once. Repeats later than the
            // duration are not carried into the next cycle.
            float at = b.time + static_cast<float>(c) * b.repeatInterval;
            if (at > from && at <= to) Emit(b.count);
        }
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0.0f || mPaused) return;
    if (mPlaying && mEmitting) {
        float left = dt;
        // The step that ends the delay spends its remainder on emission: a delay of 0.1 in a step
        // of 0.25 leaves 0.15.
        if (mDelayLeft > 0.0f) {
            float used = std::min(mDelayLeft, left);
            mDelayLeft -= used;
            left -= used;
            if (mDelayLeft <= 0.0f) RunEmission(-1.0f, 0.0f);
        }
        // One step may cross the end of a cycle. With duration 1, mTime 0.9 and 0.3 left, it emits
        // for 0.1, wraps, then emits for 0.2. The guard bounds the work when the duration is tiny
        // compared with the step.
        for (int guard = 0; left > 0.0f && mEmitting && guard < 1000; ++guard) {
            float to = std::min(mTime + left, duration);
            RunEmission(mTime, to);
            // A step too small to move the clock still ends the loop.
            left = to > mTime ? left - (to - mTime) : 0.0f;
            mTime = to;
            if (mTime >= duration) {
                if (looping && duration > 0.0f) {
                    mTime = 0.0f;
                    RunEmission(-1.0f, 0.0f);
                } else {
                    mEmitting = false;
                }
            }
        }
    }
    // Integrate, dropping the dead by swapping the last one in.
    Vector2 g{0.0f, -kGravity * gravityModifier};
    // Turned against the object's rotation, so that gravity still points down in the world once
    // the particles are transformed for drawing.
    if (simulationSpace == SimulationSpace::Local && g.y != 0.0f) g = Rotate(g, -transform().rotation());
    const float gx = g.x * dt, gy = g.y * dt;
    Particle* ps = mParticles.data();
    size_t n = mParticles.size();
    // `i` stays put after a swap because the particle moved in has not been stepped yet. Swapping
    // also changes the order of the array, and so the drawing order. Velocity is updated before
    // position, so gravity already acts in a particle's first step.
    for (size_t i = 0; i < n;) {
        Particle& p = ps[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0.0f) {
            p = ps[--n];
            continue;
        }
        p.velocity.x += gx;
        p.velocity.y += gy;
        p.position.x += p.velocity.x * dt;
        p.position.y += p.velocity.y * dt;
        p.rotation += p.angularVelocity * dt;
        ++i;
    }
    mParticles.resize(n);
    if (!mEmitting && mParticles.empty()) mPlaying = false;
}

void ParticleSystem::LateUpdate() {
    float dt = (useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()) * simulationSpeed;
    Step(dt);
}

// Cuts the time into steps of at most 1/30 s, so 0.05 s becomes 1/30 and then 1/60.
// simulationSpeed is not applied here, and a paused system does not move.
void ParticleSystem::Simulate(float seconds) {
    const float step = 1.0f / 30.0f;
    while (seconds > 0.0f) {
        float dt = std::min(step, seconds);
        Step(dt);
        seconds -= dt;
    }
}

int ParticleSystem::GetParticles(Particle* buffer, int size) const {
    int n = std::min(size, static_cast<int>(mParticles.size()));
    if (n <= 0 || !buffer) return 0;
    std::copy_n(mParticles.begin(), n, buffer);
    return n;
}

// Replaces the whole set, so a null buffer or a count of 0 empties it. Particles already dead are
// skipped. Setting mPlaying without mEmitting lets the given ones live out without starting
// emission.
void ParticleSystem::SetParticles(const Particle* buffer, int count) {
    mParticles.clear();
    count = std::min(count, maxParticles);
    for (int i = 0; i < count && buffer; ++i)
        if (buffer[i].remainingLifetime > 0.0f) mParticles.push_back(buffer[i]);
    if (!mParticles.empty()) mPlaying = true;
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    Color c = p.startColor;
    if (colorOverLifetimeEnabled) {
        Color k = Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, std::clamp(p.NormalizedAge(), 0.0f, 1.0f));
        c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
    }
    return c;
}

// Linear in age: from 1 to 0, a quarter of the way through life gives 0.75. The clamp matters for
// particles from SetParticles, whose remaining lifetime may exceed their start lifetime.
Vector2 ParticleSystem::CurrentSize(const Particle& p) const {
    if (!sizeOverLifetimeEnabled) return p.startSize;
    float k = sizeOverLifetimeStart + (sizeOverLifetimeEnd - sizeOverLifetimeStart) * std::clamp(p.NormalizedAge(), 0.0f, 1.0f);
    return p.startSize * k;
}

bool ParticleSystem::WorldBounds(RectF& out) const {
    if (mParticles.empty()) return false;
    RectF r = RectF::Empty();
    float maxSize = 0.0f;
    for (const Particle& p : mParticles) {
        r.Encapsulate(Vector2{p.position.x, p.position.y});
        maxSize = std::max({maxSize, std::fabs(p.startSize.x), std::fabs(p.startSize.y)});
    }
    if (simulationSpace == SimulationSpace::Local) {
        Affine2D m = Affine2D::Of(transform());
        r = m.ApplyBounds(r);
    }
    // Half the diagonal of a square is about 0.71 of its side, so 0.75 covers a particle at any
    // rotation. It is added after the transform because Draw does not scale particles by the
    // object.
    float grow = maxSize * std::max(1.0f, std::max(sizeOverLifetimeStart, sizeOverLifetimeEnd)) * 0.75f;
    out = r.Expanded(grow);
    return true;
}

const SpritePtr& ParticleSystem::sprite() const {
    // The library is asked again when the name changes, not on each draw; a lookup that found
    // nothing is kept in the same way.
    if (spriteName != mSpriteResolved) {
        mSpriteResolved = spriteName;
        mSprite = SpriteLibrary::Default().Get(spriteName.empty() ? "Dot" : spriteName);
    }
    return mSprite;
}

void ParticleSystem::Draw(DrawContext& ctx) {
    // The call to sprite() also refreshes mSprite, which is dereferenced next.
    if (!sprite() || mParticles.empty()) return;
    const Sprite& s = *mSprite;
    Vector2 unit = s.size();
    if (unit.x <= 0 || unit.y <= 0) return;
    const bool local = simulationSpace == SimulationSpace::Local;
    const Affine2D m = local ? Affine2D::Of(transform()) : Affine2D::Identity();
    for (const Particle& p : mParticles) {
        Color c = CurrentColor(p);
        if (c.a <= 0.0f) continue;
        Vector2 size = CurrentSize(p);
        Vector2 center = m.Apply({p.position.x, p.position.y});
        Affine2D pm;
        pm.origin = center;
        if (p.rotation != 0.0f) {
            // Dividing by the sprite's own size makes the particle size absolute: a 0.5 unit
            // sprite at size 2 is scaled by 4. The object's transform affects the centre alone, so
            // a local system's rotation does not turn its sprites.
            pm.xAxis = Rotate({size.x / unit.x, 0.0f}, p.rotation);
            pm.yAxis = Rotate({0.0f, size.y / unit.y}, p.rotation);
        } else {
            pm.xAxis = {size.x / unit.x, 0.0f};
            pm.yAxis = {0.0f, size.y / unit.y};
        }
        ctx.DrawSprite(s, pm, c);
    }
}

STICKDUO_ENUM(ParticleShape,
              {"Point", ParticleShape::Point},
              {"Circle", ParticleShape::Circle},
              {"Cone", ParticleShape::Cone},
              {"Box", ParticleShape::Box});

STICKDUO_ENUM(SimulationSpace, {"Local", SimulationSpace::Local}, {"World", SimulationSpace::World});

STICKDUO_COMPONENT(ParticleSystem) {
    BindDrawableFields(type)        .Field(FIELD(duration))
        .Field(FIELD(looping))
        .Field(FIELD(playOnAwake))
        .Field(FIELD(startDelay))
        .Field(FIELD(startLifetime))
        .Field(FIELD(startSpeed))
        .Field(FIELD(startSize))
        .Field(FIELD(startSize3D))
        .Field(FIELD(startSizeX))
        .Field(FIELD(startSizeY))
        .Field(FIELD(startRotation))
        .Field(FIELD(angularVelocity))
        .Field(FIELD(startColor))
        .Field(FIELD(gravityModifier))
        .Field(FIELD(simulationSpace))
        .Field(FIELD(simulationSpeed))
        .Field(FIELD(useUnscaledTime))
        .Field(FIELD(maxParticles))
        .Field(FIELD(randomSeed))
        .Field(FIELD(emissionEnabled))
        .Field(FIELD(rateOverTime))
        .Field(FIELD(bursts))
        .Field(FIELD(shape))
        .Field(FIELD(shapeRadius))
        .Field(FIELD(shapeAngle))
        .Field(FIELD(shapeBoxSize))
        .Field(FIELD(emitFromEdge))
        .Field(FIELD(colorOverLifetimeEnabled))
        .Field(FIELD(colorOverLifetimeStart))
        .Field(FIELD(colorOverLifetimeEnd))
        .Field(FIELD(sizeOverLifetimeEnabled))
        .Field(FIELD(sizeOverLifetimeStart))
        .Field(FIELD(sizeOverLifetimeEnd))
        .Field("sprite", &ParticleSystem::spriteName);
}

}  // namespace Engine
