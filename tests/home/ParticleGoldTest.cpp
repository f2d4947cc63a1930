#include "home/ParticleGold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "home/HomeFxStage.h"
#include "platform/render/Camera.h"

namespace {

using Engine::Particle;
using Engine::Vector2;
using Engine::Vector3;

// One effect at the origin with a world-space burst of 10 long-lived particles and a
// target at (0, 4); each Play() sounds "boom", each coin "coin".
class ParticleGoldTest : public HomeTest::HomeFxStage {
protected:
    void SetUp() override {
        Engine::GameObject* go = world.CreateGameObject("CoinFX");
        particles = go->AddComponent<Engine::ParticleSystem>();
        particles->playOnAwake = false;
        particles->looping = false;
        particles->duration = 1.0f;
        particles->startLifetime = Engine::RandomRange(5.0f);
        particles->gravityModifier = 0.5f;
        particles->simulationSpace = Engine::SimulationSpace::World;
        particles->shape = Engine::ParticleShape::Point;
        particles->rateOverTime = 0.0f;
        particles->bursts = {Engine::ParticleBurst{0.0f, 10}};
        target = world.CreateGameObject("Counter");
        target->transform().position({0.0f, 4.0f});
        fx = go->AddComponent<ParticleGold>();
        fx->system = particles;
        fx->transformTarget = target;
        fx->minSpeed = 2.0f;
        fx->maxSpeed = 3.0f;
        fx->soundCoinExplosion = "boom";
        fx->soundCoin = "coin";
        world.Commit();
    }

    std::vector<Particle> Live() const {
        std::vector<Particle> out(ParticleGold::kBufferSize);
        out.resize(static_cast<size_t>(particles->GetParticles(out)));
        return out;
    }
    static float Farthest(const std::vector<Particle>& ps, Vector2 from) {
        float d = 0.0f;
        for (const Particle& p : ps) d = std::max(d, Vector2::Distance({p.position.x, p.position.y}, from));
        return d;
    }

    Engine::ParticleSystem* particles = nullptr;
    Engine::GameObject* target = nullptr;
    ParticleGold* fx = nullptr;
};

TEST_F(ParticleGoldTest, ASecondBurstRestartsTheSpreadAndTheSoundCycleAndTheEarlierCoinsArePulledWithIt) {
    fx->Play();
    EXPECT_EQ(particles->particleCount(), 10);
    const float speed = particles->startSpeed.min;
    EXPECT_EQ(particles->startSpeed.max, speed);
    EXPECT_GE(speed, 2.0f);
    EXPECT_LE(speed, 3.0f);
    Seconds(0.2);
    fx->Play();
    EXPECT_EQ(particles->particleCount(), 20) << "the earlier coins stay";
    EXPECT_EQ(Plays("boom"), 2);

    // 0.3 s after the second burst nothing is pulled yet, though 0.5 s passed since the
    // first: every coin is still flying outward.
    const float before = Farthest(Live(), {0, 0});
    Seconds(0.3);
    EXPECT_GT(fx->waitTime(), 0.0f);
    EXPECT_GT(Farthest(Live(), {0, 0}), before + 0.2f);
    EXPECT_EQ(Plays("coin"), 0);

    // The pull takes every coin of both bursts to the counter; the coin sounds start 0.1 s
    // into it, four of them within 4 x 0.3 s.
    std::vector<double> coinTimes;
    for (int frame = 0; frame < 60; ++frame) {
        const int had = Plays("coin");
        Frames(1);
        for (int n = Plays("coin"); n > had; --n) coinTimes.push_back(Engine::Time::timeAsDouble());
    }
    EXPECT_EQ(fx->count(), 20);
    for (const Particle& p : Live()) {
        EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
        EXPECT_NEAR(p.position.y, 4.0f, 1e-4f);
    }
    ASSERT_EQ(coinTimes.size(), 4u);
    const double pullStart = 0.2 + ParticleGold::kSpreadSeconds;
    EXPECT_GE(coinTimes.front(), pullStart + 0.1 - 1e-6);
    EXPECT_LE(coinTimes.back(), pullStart + 0.1 + 4 * (0.3 + kFrame) + kFrame);
    EXPECT_EQ(Plays("boom"), 2);
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_EQ(particles->gravityModifier, 0.0f);
}

TEST_F(ParticleGoldTest, ThePullMovesEachCoinStraightAtTheTargetAtMost13PerSecondAndNeverPastIt) {
    particles->bursts.clear();
    fx->Play();
    Seconds(0.4);  // past the spread: pulling, with no coins yet
    ASSERT_LT(fx->waitTime(), 0.0f);

    // Far, near (within one frame's step), on the target, and beside it; each with a
    // velocity of its own that the pull must not add to, and a z that must stay.
    const std::vector<Vector3> starts = {{6.0f, -4.0f, 0.5f}, {0.3f, 4.4f, -1.0f}, {0.0f, 4.0f, 2.0f}, {-3.0f, 4.0f, 0.0f}};
    std::vector<Particle> placed;
    for (const Vector3& s : starts) {
        Particle p;
        p.position = s;
        p.velocity = {5.0f, 5.0f, 0.0f};
        p.startLifetime = p.remainingLifetime = 10.0f;
        placed.push_back(p);
    }
    particles->SetParticles(placed, static_cast<int>(placed.size()));

    const Vector2 goal{0.0f, 4.0f};
    std::vector<float> last;
    for (const Vector3& s : starts) last.push_back(Vector2::Distance(s, goal));
    for (int frame = 0; frame < 40; ++frame) {
        Frames(1);
        const float step = ParticleGold::kPullSpeed * static_cast<float>(kFrame);
        std::vector<Particle> now = Live();
        ASSERT_EQ(now.size(), starts.size());
        for (size_t i = 0; i < now.size(); ++i) {  // none dies, so they keep their order
            const Particle& p = now[i];
            EXPECT_EQ(p.position.z, starts[i].z) << "coin " << i;
            const Vector2 at{p.position.x, p.position.y};
            const float d = Vector2::Distance(at, goal);
            EXPECT_NEAR(d, std::max(0.0f, last[i] - step), 1e-4f) << "coin " << i << " frame " << frame;
            // On the segment from its start to the goal: no sideways drift.
            const Vector2 s{starts[i].x, starts[i].y};
            const Vector2 toGoal = goal - s, toHere = at - s;
            EXPECT_NEAR(toGoal.x * toHere.y - toGoal.y * toHere.x, 0.0f, 1e-3f) << "coin " << i;
            last[i] = d;
        }
    }
    for (float d : last) EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(particles->startSpeed, Engine::RandomRange(0.0f));
}

struct TargetCase {
    const char* name;
    bool uiTarget;
    Engine::SimulationSpace space;
    Vector3 effectAt;
    Vector2 expected;  // in the system's simulation space
};

class ParticleGoldTargetTest : public ParticleGoldTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(ParticleGoldTargetTest, TheTargetIsTakenIntoTheSystemsSpace) {
    const TargetCase& c = GetParam();
    // A camera showing 10.8 x 19.2 units around the origin on the 1080 x 1920 screen.
    Engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag("MainCamera");
    cam->transform().localPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
    fx->transform().position(c.effectAt);
    particles->simulationSpace = c.space;
    if (c.uiTarget) {
        // The coin counter in the top-right corner of the screen canvas.
        Engine::RectTransform* counter = Element("CoinCounter", nullptr, {1.0f, 1.0f}, {1.0f, 1.0f});
        fx->transformTarget = counter->gameObject();
    }
    world.Commit();
    fx->Play();
    Seconds(0.5);
    EXPECT_NEAR(fx->target().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(fx->target().y, c.expected.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Spaces, ParticleGoldTargetTest,
    ::testing::Values(TargetCase{"StageTargetWorldSystem", false, Engine::SimulationSpace::World, {1, 2}, {0, 4}},
                      TargetCase{"StageTargetLocalSystem", false, Engine::SimulationSpace::Local, {1, 2}, {-1, 2}},
                      TargetCase{"ScreenTargetWorldSystem", true, Engine::SimulationSpace::World, {1, 2}, {5.4f, 9.6f}},
                      TargetCase{"ScreenTargetLocalSystem", true, Engine::SimulationSpace::Local, {1, 2}, {4.4f, 7.6f}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

TEST_F(ParticleGoldTest, ADelayedBurstWaitsScaledTimeAndNothingSoundsBeforeTheFirstBurst) {
    // Left alone, the effect neither bursts nor rings its coins.
    Seconds(1.0);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(Plays("coin"), 0);

    fx->Play(0.5f);
    Engine::Time::timeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(particles->particleCount(), 0) << "a paused game holds the burst";
    Engine::Time::timeScale(1.0f);
    Seconds(0.4);
    EXPECT_EQ(particles->particleCount(), 0);
    Seconds(0.2);
    EXPECT_EQ(particles->particleCount(), 10);
    EXPECT_EQ(Plays("boom"), 1);
}

TEST_F(ParticleGoldTest, EveryBurstSpreadsWithTheSystemsOwnGravity) {
    fx->Play();
    Seconds(0.6);
    ASSERT_EQ(particles->gravityModifier, 0.0f);
    fx->Play();
    EXPECT_EQ(particles->gravityModifier, 0.5f);
}

}  // namespace
