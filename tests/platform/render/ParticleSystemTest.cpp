/*
 * Tests the particle system by running it in a small world with fixed time steps and reading its
 * particles back. Each test sets fields on a Rig, calls Start to commit the world, then emits by
 * rate, burst or an explicit Emit and steps frames. Since the frame time and the random seed are
 * fixed, the expected counts can be worked out by hand and the random values repeat from run to
 * run.
 */
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/Mathf.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// One particle system with quiet defaults: a rate of 0 emits nothing by itself, and a 10 second
// life outlasts the short runs, so counts change just through what a test sets up.
struct Rig {
    World world;
    ParticleSystem* ps;
    explicit Rig(bool playOnAwake = true) {
        GameObject* go = world.CreateGameObject("Particles");
        ps = go->AddComponent<ParticleSystem>();
        ps->randomSeed = 7;
        ps->playOnAwake = playOnAwake;
        ps->startLifetime = 10.0f;
        ps->rateOverTime = 0.0f;
    }
    // Committing is what wakes the system and, with playOnAwake, starts it. Fields that matter at
    // the start of play, such as a burst at time 0, must be set before this.
    void Start() { world.Commit(); }
    void Frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) world.Frame(dt);
    }
    // Sized to the live count first, because GetParticles fills no more than the buffer holds.
    std::vector<Particle> Live() const {
        std::vector<Particle> out(static_cast<size_t>(ps->particleCount()));
        ps->GetParticles(out);
        return out;
    }
};

}  // namespace

TEST(ParticleSystem, EmitsAtItsRateOverTime) {
    Rig r;
    r.ps->rateOverTime = 50.0f;
    r.Start();
    r.Frames(50);  // one second
    EXPECT_NEAR(r.ps->particleCount(), 50, 1);
    EXPECT_TRUE(r.ps->isPlaying());
    EXPECT_TRUE(r.ps->isEmitting());
}

TEST(ParticleSystem, BurstsComeOutAtTheirTimeEachCycle) {
    Rig r;
    r.ps->duration = 1.0f;
    // The second burst gives 3 particles at 0.5 s and, as its second cycle, 3 more 0.1 s later.
    // The totals therefore go 5, 8, 11, and then 16 when the 1 second duration starts over. No
    // particle dies in between.
    r.ps->bursts = {{0.0f, 5, 1, 0.0f}, {0.5f, 3, 2, 0.1f}};
    r.Start();
    EXPECT_EQ(r.ps->particleCount(), 5) << "a burst at 0 comes out on play";
    r.Frames(25);  // 0.5 s
    EXPECT_EQ(r.ps->particleCount(), 8);
    r.Frames(6);  // 0.62 s: the repeat at 0.6
    EXPECT_EQ(r.ps->particleCount(), 11);
    r.Frames(20);  // 1.02 s: a new cycle starts with the first burst again
    EXPECT_EQ(r.ps->particleCount(), 16);
}

TEST(ParticleSystem, ParticlesDieAtTheEndOfTheirLifetime) {
    Rig r;
    // Lives fall between 0.5 and 1 s, so all 100 must be there at 0.48 s and none at 1.02 s.
    r.ps->startLifetime = {0.5f, 1.0f};
    r.Start();
    r.ps->Emit(100);
    r.Frames(24);  // 0.48 s
    EXPECT_EQ(r.ps->particleCount(), 100);
    r.Frames(27);  // 1.02 s
    EXPECT_EQ(r.ps->particleCount(), 0);
}

TEST(ParticleSystem, StartValuesLieBetweenTheirTwoConstants) {
    Rig r;
    r.ps->startLifetime = {0.4f, 0.65f};
    r.ps->startSpeed = {2.0f, 3.0f};
    r.ps->startSize3D = true;
    r.ps->startSizeX = {1.0f, 1.5f};
    r.ps->startSizeY = 4.0f;
    r.ps->startRotation = {10.0f, 20.0f};
    r.ps->startColor = {1, 0, 0, 0.5f};
    r.Start();
    r.ps->Emit(200);
    // The extremes show that the range is really spread over: among 200 lives between 0.4 and
    // 0.65, one must fall below 0.45 and one above 0.6.
    float minLife = 1e9f, maxLife = 0.0f;
    for (const Particle& p : r.Live()) {
        minLife = std::min(minLife, p.startLifetime);
        maxLife = std::max(maxLife, p.startLifetime);
        EXPECT_FLOAT_EQ(p.remainingLifetime, p.startLifetime);
        float speed = Vector2(p.velocity).Magnitude();
        EXPECT_GE(speed, 2.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        EXPECT_GE(p.startSize.x, 1.0f);
        EXPECT_LE(p.startSize.x, 1.5f);
        EXPECT_FLOAT_EQ(p.startSize.y, 4.0f);
        EXPECT_GE(p.rotation, 10.0f);
        EXPECT_LE(p.rotation, 20.0f);
        EXPECT_EQ(p.startColor, (Color{1, 0, 0, 0.5f}));
    }
    EXPECT_GE(minLife, 0.4f);
    EXPECT_LE(maxLife, 0.65f);
    EXPECT_LT(minLife, 0.45f) << "the whole range is used";
    EXPECT_GT(maxLife, 0.6f);
}

// All four shapes get the same settings, and each reads the ones it needs. No frame runs after
// Emit, so the positions are still the starting ones, and with a speed of 1 the velocity is also
// the direction.
TEST(ParticleSystem, ShapesDecideWhereAndWhichWayParticlesStart) {
    struct Case {
        ParticleShape shape;
        const char* what;
    };
    for (const Case& c : {Case{ParticleShape::Cone, "cone"}, Case{ParticleShape::Circle, "circle"}, Case{ParticleShape::Box, "box"},
                          Case{ParticleShape::Point, "point"}}) {
        Rig r;
        r.ps->shape = c.shape;
        r.ps->shapeRadius = 2.0f;
        r.ps->shapeAngle = 30.0f;
        r.ps->shapeBoxSize = {4.0f, 1.0f};
        r.ps->emitFromEdge = true;
        r.ps->startSpeed = 1.0f;
        r.Start();
        r.ps->Emit(300);
        bool anyDown = false;
        for (const Particle& p : r.Live()) {
            Vector2 pos = p.position, dir = p.velocity;
            // The small margin keeps rounding in a level direction from counting as downward.
            if (dir.y < -0.01f) anyDown = true;
            switch (c.shape) {
                case ParticleShape::Cone:
                    EXPECT_NEAR(pos.y, 0.0f, 1e-5f);
                    EXPECT_LE(std::fabs(pos.x), 2.0f + 1e-4f);
                    // A unit direction at most 30 degrees from straight up has a y of at least cos
                    // 30, about 0.866.
                    EXPECT_GE(dir.y, std::cos(30.0f * Mathf::Deg2Rad) - 1e-3f) << "within the cone's angle of up";
                    break;
                case ParticleShape::Circle:
                    EXPECT_NEAR(pos.Magnitude(), 2.0f, 1e-3f) << "on the rim";
                    EXPECT_NEAR(Vector2::Dot(pos.Normalized(), dir), 1.0f, 1e-3f) << "outward";
                    break;
                case ParticleShape::Box:
                    EXPECT_LE(std::fabs(pos.x), 2.0f + 1e-4f);
                    EXPECT_LE(std::fabs(pos.y), 0.5f + 1e-4f);
                    EXPECT_NEAR(dir.y, 1.0f, 1e-4f);
                    break;
                case ParticleShape::Point:
                    EXPECT_NEAR(pos.Magnitude(), 0.0f, 1e-5f);
                    break;
            }
        }
        // Circle and Point spread all round, so some of 300 particles must head down; Cone and Box
        // must send none that way.
        EXPECT_EQ(anyDown, c.shape == ParticleShape::Point || c.shape == ParticleShape::Circle) << c.what;
    }
}

TEST(ParticleSystem, GravityAndSimulationSpace) {
    Rig world;
    world.ps->simulationSpace = SimulationSpace::World;
    world.ps->gravityModifier = 1.0f;
    world.ps->startSpeed = 0.0f;
    world.ps->shape = ParticleShape::Box;
    // A box of no size puts the particle exactly at the origin of the shape, so the position
    // checks have no random part.
    world.ps->shapeBoxSize = {0, 0};
    world.ps->transform().localPosition({3, 0, 0});
    world.Start();
    world.ps->Emit(1);
    EXPECT_NEAR(world.Live()[0].position.x, 3.0f, 1e-5f) << "born at the object in world space";
    world.Frames(50);
    Particle p = world.Live()[0];
    EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
    // Exact motion gives -4.905 after one second. Adding up 50 steps of 0.02 s differs from that
    // by about 0.1, which the tolerance of 0.15 allows for.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f, 0.15f);
    world.ps->transform().localPosition({-3, 0, 0});
    world.Frames(1);
    EXPECT_NEAR(world.Live()[0].position.x, 3.0f, 1e-4f) << "world particles stay where they are";

    Rig local;
    local.ps->startSpeed = 0.0f;
    local.ps->shape = ParticleShape::Box;
    local.ps->shapeBoxSize = {0, 0};
    local.ps->transform().localPosition({3, 0, 0});
    // Half a turn makes world down the object's local up, so gravity must show as a positive y
    // velocity in local space.
    local.ps->transform().localRotation(180.0f);
    local.ps->gravityModifier = 1.0f;
    local.Start();
    local.ps->Emit(1);
    EXPECT_NEAR(local.Live()[0].position.x, 0.0f, 1e-5f) << "local particles are kept relative to the object";
    local.Frames(10);
    EXPECT_GT(local.Live()[0].velocity.y, 0.0f) << "world gravity seen from an object turned upside down";
}

TEST(ParticleSystem, StopClearAndTheEndOfANonLoopingRun) {
    Rig r;
    r.ps->looping = false;
    r.ps->duration = 0.5f;
    r.ps->rateOverTime = 20.0f;
    r.ps->startLifetime = 0.3f;
    r.Start();
    r.Frames(25);
    EXPECT_FALSE(r.ps->isEmitting()) << "a run ends after its duration";
    EXPECT_TRUE(r.ps->isPlaying()) << "while its particles live";
    // Particles born at the end of the 0.5 s run live another 0.3 s, or 15 frames, so 20 frames
    // are enough to empty the system and end play.
    r.Frames(20);
    EXPECT_EQ(r.ps->particleCount(), 0);
    EXPECT_FALSE(r.ps->isPlaying());
    r.ps->Play();
    r.Frames(10);
    EXPECT_GT(r.ps->particleCount(), 0) << "plays again";
    r.ps->Stop();
    int left = r.ps->particleCount();
    r.Frames(1);
    // Fewer is allowed too, since old particles may die during this frame.
    EXPECT_LE(r.ps->particleCount(), left) << "nothing new after Stop";
    EXPECT_TRUE(r.ps->isPlaying());
    r.ps->Stop(true);
    EXPECT_EQ(r.ps->particleCount(), 0);
    EXPECT_FALSE(r.ps->isPlaying());
    Rig idle(false);
    idle.ps->rateOverTime = 100.0f;
    idle.Start();
    idle.Frames(10);
    EXPECT_EQ(idle.ps->particleCount(), 0) << "playOnAwake off: waits for Play";
    // The system is already awake, so the object is switched off and on again to have the changed
    // playOnAwake take effect.
    idle.ps->gameObject()->SetActive(false);
    idle.ps->playOnAwake = true;
    idle.ps->gameObject()->SetActive(true);
    idle.Frames(10);
    EXPECT_GT(idle.ps->particleCount(), 0);
}

TEST(ParticleSystem, MaxParticlesCapsEmission) {
    Rig r;
    r.ps->maxParticles = 30;
    // At this rate ten frames would bring out 200 particles, far over the cap. The explicit Emit
    // below must respect the same cap.
    r.ps->rateOverTime = 1000.0f;
    r.Start();
    r.Frames(10);
    EXPECT_EQ(r.ps->particleCount(), 30);
    r.ps->Emit(10);
    EXPECT_EQ(r.ps->particleCount(), 30);
}

TEST(ParticleSystem, LiveParticlesCanBeReadAndWrittenBack) {
    Rig r;
    r.Start();
    r.ps->Emit(10);
    std::vector<Particle> buf(4);
    EXPECT_EQ(r.ps->GetParticles(buf), 4) << "no more than the buffer holds";
    buf.resize(20);
    int n = r.ps->GetParticles(buf);
    ASSERT_EQ(n, 10);
    // Pull every particle to one point (a magnet), kill two, write them back.
    for (int i = 0; i < n; ++i) {
        buf[i].position = {1, 2, 0};
        buf[i].velocity = {};
    }
    // A remaining life of exactly 0 counts as dead just as a negative one does, so writing back 10
    // particles leaves 8.
    buf[0].remainingLifetime = 0.0f;
    buf[1].remainingLifetime = -1.0f;
    r.ps->SetParticles(buf, n);
    EXPECT_EQ(r.ps->particleCount(), 8);
    for (const Particle& p : r.Live()) EXPECT_EQ(p.position, (Vector3{1, 2, 0}));
}

TEST(ParticleSystem, ColourAndSizeOverLifetime) {
    Rig r;
    r.ps->startColor = {1, 0.5f, 0, 1};
    r.ps->startSize = 2.0f;
    r.ps->colorOverLifetimeEnabled = true;
    r.ps->colorOverLifetimeStart = {1, 1, 1, 1};
    r.ps->colorOverLifetimeEnd = {1, 1, 1, 0};
    r.ps->sizeOverLifetimeEnabled = true;
    r.ps->sizeOverLifetimeStart = 1.0f;
    r.ps->sizeOverLifetimeEnd = 0.0f;
    r.Start();
    // Built by hand, not emitted: CurrentColor and CurrentSize work from the particle passed in
    // and the system's settings.
    Particle p;
    p.startLifetime = 2.0f;
    p.remainingLifetime = 0.5f;  // three quarters through
    p.startColor = {1, 0.5f, 0, 1};
    p.startSize = {2, 2};
    // At three quarters of its life the fade from 1 to 0 has reached 0.25. It multiplies the start
    // values: alpha 1 gives 0.25, size 2 gives 0.5, and green stays 0.5 because its factor is 1
    // throughout.
    EXPECT_NEAR(r.ps->CurrentColor(p).a, 0.25f, 1e-5f);
    EXPECT_NEAR(r.ps->CurrentColor(p).g, 0.5f, 1e-5f);
    EXPECT_NEAR(r.ps->CurrentSize(p).x, 0.5f, 1e-5f);
}

TEST(ParticleSystem, RealTimeOptionRunsWhileTheGameIsPaused) {
    Rig scaled, unscaled;
    for (Rig* r : {&scaled, &unscaled}) {
        r->ps->rateOverTime = 50.0f;
        r->Start();
    }
    unscaled.ps->useUnscaledTime = true;
    // The time scale is shared by the whole process, so it is put back to 1 before the checks and
    // later tests run at normal speed.
    Time::timeScale(0.0f);
    scaled.Frames(25);
    unscaled.Frames(25);
    Time::timeScale(1.0f);
    EXPECT_EQ(scaled.ps->particleCount(), 0);
    EXPECT_NEAR(unscaled.ps->particleCount(), 25, 1);
}

// Both rigs use seed 7 but emit one after the other, so the second matches just if the first one's
// draws do not advance its random sequence. Velocities are compared exactly, without a tolerance.
TEST(ParticleSystem, SameSeedSameParticles) {
    Rig a, b;
    for (Rig* r : {&a, &b}) {
        r->ps->startSpeed = {1, 5};
        r->Start();
        r->ps->Emit(20);
    }
    auto pa = a.Live(), pb = b.Live();
    for (size_t i = 0; i < pa.size(); ++i) EXPECT_EQ(pa[i].velocity, pb[i].velocity);
}
