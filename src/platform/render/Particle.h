#pragma once
// One live particle as ParticleSystem::GetParticles hands it out and SetParticles takes
// it back. Positions and velocities are in the system's simulation space (world units,
// or local to the system's object); times in seconds; rotation in degrees.
#include "platform/engine/Color.h"
#include "platform/engine/Vector3.h"

namespace Engine {

struct Particle {
    Vector3 position;
    Vector3 velocity;              // units per second
    float remainingLifetime = 0;   // dies at 0
    float startLifetime = 0;
    Vector2 startSize{1.0f, 1.0f};  // world units across x and y
    float rotation = 0;
    float angularVelocity = 0;     // degrees per second
    Color startColor = Color::White();

    // 0 when born, 1 when it dies.
    float NormalizedAge() const {
        return startLifetime > 0 ? 1.0f - remainingLifetime / startLifetime : 1.0f;
    }
};

// A number of particles emitted at once, `time` seconds into each cycle of the system,
// repeated `cycles` times `repeatInterval` apart.
struct ParticleBurst {
    float time = 0.0f;
    int count = 10;
    int cycles = 1;
    float repeatInterval = 0.01f;
};

}  // namespace Engine
