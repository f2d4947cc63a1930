#include "home/ParticleGold.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "home/HomeFxStage.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIParticleRenderer.h"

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

// Where the effect or its target lives: on the stage, on the screen canvas (a canvas
// unit is a pixel), or on a second screen canvas drawn at twice the scale.
enum class Place { Stage, Screen, ScaledScreen };

struct TargetCase {
    const char* name;
    Place effect;
    Place target;
    Engine::SimulationSpace space;
    Vector2 expected;  // in the system's simulation space (particle units on a canvas)
};

class ParticleGoldTargetTest : public ParticleGoldTest, public ::testing::WithParamInterface<TargetCase> {
protected:
    // The second canvas, made on first use.
    Engine::GameObject* ScaledCanvas() {
        if (!mScaled) {
            mScaled = world.CreateGameObject("ScaledCanvas");
            auto* canvas = mScaled->AddComponent<Engine::Canvas>();
            canvas->uiScaleMode = Engine::CanvasScaleMode::ConstantPixelSize;
            canvas->scaleFactor = 2.0f;
            canvas->rectTransform();
        }
        return mScaled;
    }

private:
    Engine::GameObject* mScaled = nullptr;
};

TEST_P(ParticleGoldTargetTest, TheTargetIsTakenIntoTheSystemsSpace) {
    const TargetCase& c = GetParam();
    // A camera showing 10.8 x 19.2 units around the origin on the 1080 x 1920 screen.
    Engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->tag("MainCamera");
    cam->transform().localPosition({0.0f, 0.0f, -10.0f});
    cam->AddComponent<Engine::Camera>()->orthographicSize = 9.6f;
    particles->simulationSpace = c.space;
    if (c.effect == Place::Stage) {
        fx->transform().position({1.0f, 2.0f});
    } else {
        // 100 canvas units right of the centre and 200 below: screen pixel (640, 760) on
        // the screen canvas, (740, 560) on the scaled one.
        Engine::GameObject* go = fx->gameObject();
        go->transform().SetParent(&(c.effect == Place::Screen ? Canvas() : ScaledCanvas())->transform(), false);
        go->AddComponent<Engine::RectTransform>()->anchoredPosition({100.0f, -200.0f});
        go->AddComponent<Engine::UIParticleRenderer>();
    }
    if (c.target == Place::Screen) {
        // The coin counter in the top-right corner of the screen canvas: pixel (1080, 1920).
        fx->transformTarget = Element("CoinCounter", nullptr, {1.0f, 1.0f}, {1.0f, 1.0f})->gameObject();
    } else if (c.target == Place::ScaledScreen) {
        // 100 units right of and above the scaled canvas's centre: pixel (740, 1160).
        Engine::RectTransform* counter = Element("CoinCounter", ScaledCanvas());
        counter->anchoredPosition({100.0f, 100.0f});
        fx->transformTarget = counter->gameObject();
    }
    world.Commit();
    fx->Play();
    Seconds(0.5);
    EXPECT_NEAR(fx->target().x, c.expected.x, 1e-3f);
    EXPECT_NEAR(fx->target().y, c.expected.y, 1e-3f);
}

using Engine::SimulationSpace;
INSTANTIATE_TEST_SUITE_P(
    Spaces, ParticleGoldTargetTest,
    ::testing::Values(
        TargetCase{"StageTargetWorldSystem", Place::Stage, Place::Stage, SimulationSpace::World, {0, 4}},
        TargetCase{"StageTargetLocalSystem", Place::Stage, Place::Stage, SimulationSpace::Local, {-1, 2}},
        TargetCase{"ScreenTargetWorldSystem", Place::Stage, Place::Screen, SimulationSpace::World, {5.4f, 9.6f}},
        TargetCase{"ScreenTargetLocalSystem", Place::Stage, Place::Screen, SimulationSpace::Local, {4.4f, 7.6f}},
        // On canvases: screen-pixel differences, into the object's units, over 100.
        TargetCase{"SameCanvas", Place::Screen, Place::Screen, SimulationSpace::Local, {4.4f, 11.6f}},
        TargetCase{"TargetOnAScaledCanvas", Place::Screen, Place::ScaledScreen, SimulationSpace::Local, {1.0f, 4.0f}},
        TargetCase{"EffectOnAScaledCanvas", Place::ScaledScreen, Place::Screen, SimulationSpace::Local, {1.7f, 6.8f}},
        // The stage point (0, 4) shows at pixel (540, 1360).
        TargetCase{"CanvasEffectStageTarget", Place::Screen, Place::Stage, SimulationSpace::Local, {-1.0f, 6.0f}}),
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

// The shipped canvas bursts, placed as the home screen places them: on the screen canvas
// at (0, -118, 500), after a panel, pulled into a counter above the panel; the canvas is
// drawn offscreen by the software compositor.
struct PrefabCase {
    const char* prefab;
    bool (*looks)(Engine::Color);  // a pixel of its particle sprite
    int burst;                     // particles of its one burst
};

bool Gold(Engine::Color c) { return c.r > 0.85f && c.g > 0.5f && c.g < 0.95f && c.b < 0.45f; }
bool HeartRed(Engine::Color c) { return c.r > 0.65f && c.g < 0.35f && c.b < 0.45f; }

class ParticleGoldPrefabTest : public HomeTest::HomeFxStage, public ::testing::WithParamInterface<PrefabCase> {
protected:
    ParticleGoldPrefabTest() : display(Engine::Display::CreateOffscreen(1080, 1920)), renderer(*display) {
        renderer.presentFrames = false;
        renderer.AddOverlay([this](Engine::DrawContext& ctx) { ui->Draw(ctx); });
    }

    void Draw() {
        world.Commit();
        renderer.Render(world);
        frame = renderer.Screenshot();
    }
    // Every other pixel of the rectangle `centre` ± `half` (canvas units from the screen's
    // centre, y up; a unit is a pixel here) that passes `test`.
    int Count(Vector2 centre, Vector2 half, bool (*test)(Engine::Color)) const {
        int n = 0;
        for (int y = static_cast<int>(960 - centre.y - half.y); y < static_cast<int>(960 - centre.y + half.y); y += 2)
            for (int x = static_cast<int>(540 + centre.x - half.x); x < static_cast<int>(540 + centre.x + half.x); x += 2)
                n += test(frame.GetPixel(x, y)) ? 1 : 0;
        return n;
    }

    std::unique_ptr<Engine::Display> display;
    Engine::Renderer renderer;
    Engine::Image frame{0, 0};
};

TEST_P(ParticleGoldPrefabTest, TheBurstDrawsOverThePanelAndEveryParticleEndsOnTheCounter) {
    const PrefabCase& c = GetParam();
    const Vector2 panelHalf{400.0f, 350.0f};
    Element("Panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, panelHalf * 2.0f)->gameObject()->AddComponent<Engine::UIImage>()->color =
        {0.24f, 0.35f, 0.66f, 1.0f};
    Engine::RectTransform* counter = Element("Counter", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {110.0f, 110.0f});
    counter->anchoredPosition({-300.0f, 500.0f});
    counter->gameObject()->AddComponent<Engine::UIImage>()->color = {0.1f, 0.1f, 0.1f, 1.0f};
    Engine::GameObject* go = loader->InstantiatePrefab(world, c.prefab, &Canvas()->transform());
    ASSERT_NE(go, nullptr);
    go->SetActive(false);  // the home scene keeps it hidden until a reward
    world.Commit();
    auto* fx = go->GetComponent<ParticleGold>();
    auto* system = go->GetComponent<Engine::ParticleSystem>();
    ASSERT_TRUE(fx && system && go->GetComponent<Engine::UIParticleRenderer>());
    go->transform().localPosition({0.0f, -118.0f, 500.0f});
    fx->transformTarget = counter->gameObject();
    go->SetActive(true);
    fx->Play();

    Seconds(0.3);  // spreading
    Draw();
    EXPECT_GT(Count({0.0f, 0.0f}, panelHalf, c.looks), 1000) << "the burst over the panel";
    EXPECT_EQ(Count(counter->anchoredPosition(), {60.0f, 60.0f}, c.looks), 0) << "nothing at the counter yet";

    Seconds(1.0);  // the pull is over; the shortest life is 1.4 s
    // The counter's centre, 300 canvas units left of the effect and 618 above, in
    // particle units.
    EXPECT_NEAR(fx->target().x, -3.0f, 1e-3f);
    EXPECT_NEAR(fx->target().y, 6.18f, 1e-3f);
    EXPECT_EQ(system->particleCount(), c.burst);
    for (const Particle& p : system->particles()) {
        EXPECT_NEAR(p.position.x, fx->target().x, 1e-4f);
        EXPECT_NEAR(p.position.y, fx->target().y, 1e-4f);
    }
    Draw();
    EXPECT_GT(Count(counter->anchoredPosition(), {60.0f, 60.0f}, c.looks), 40) << "drawn on the counter";
    EXPECT_EQ(Count({0.0f, 0.0f}, panelHalf, c.looks), 0) << "none left over the panel";
}

INSTANTIATE_TEST_SUITE_P(Prefabs, ParticleGoldPrefabTest,
                         ::testing::Values(PrefabCase{"ParticleGold", Gold, 30}, PrefabCase{"ParticleLive", HeartRed, 16}),
                         [](const ::testing::TestParamInfo<PrefabCase>& info) { return std::string(info.param.prefab); });

}  // namespace
