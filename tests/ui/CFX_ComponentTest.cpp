// Timed effects: when a play hides its object (game time, own or custom lifetime, or
// never), onHidden once per play, a handler replaying the effect, Validate once, sorting
// order; and the particle effect's lifetime and restart.
#include "ui/CFX_Component.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "ui/CFX_ParticleEffect.h"

using namespace Engine;
using Utilities::Components::CFX_Component;
using Utilities::Components::CFX_ParticleEffect;

namespace {

// Runs effects in a small world at a fixed step and checks when they hide their object and what
// they call on the way. CountingFx records the virtual calls that CFX_Component makes, while the
// particle tests give CFX_ParticleEffect real particle systems to measure and restart. The timed
// tests build an object, commit the world, start a play and count frames, so a lifetime becomes a
// frame number: 2 s is 40 frames. With a fixed step, an effect that ends at the wrong moment shows
// up as a wrong count.
constexpr double kFrame = 0.05;

class CountingFx : public CFX_Component {
public:
    int validates = 0, stops = 0, clears = 0;
    // Starts at a value no test uses as a lifetime, so a reading of 2 can only come from Validate
    // having run.
    float lifeSeenByValidate = -1.0f;

    void Stop() override { ++stops; }
    void Clear() override { ++clears; }

protected:
    void Validate() override {
        ++validates;
        // Asks for the lifetime from inside Validate on purpose: GetLifeTime itself triggers
        // validation on first use, so the component must mark itself as initialised before calling
        // Validate, or the two would call each other without end.
        lifeSeenByValidate = GetLifeTime();
    }
};

TEST(CFX_Component, PlayHidesTheObjectAfterItsLifetimeOfGameTime) {
    struct Case {
        const char* what;
        float lifeTime;
        bool autoDeactive;
        float customLifeTime;
        float timeScale;
        std::optional<int> hiddenAtFrame;  // frames of 0.05 s real time; none: never
    };
    // The expected frame is the lifetime divided by the game time of one frame. At scale 1 that is
    // 2 / 0.05 = 40 and 0.5 / 0.05 = 10; at half scale a frame brings only 0.025 s, so the same 2
    // s take 80.
    const Case cases[] = {
        {"own lifetime", 2.0f, true, 0.0f, 1.0f, 40},
        {"custom lifetime", 2.0f, true, 0.5f, 1.0f, 10},
        {"negative custom lifetime means its own", 2.0f, true, -1.0f, 1.0f, 40},
        {"half time scale", 2.0f, true, 0.0f, 0.5f, 80},
        {"no auto-deactivation", 2.0f, false, 0.0f, 1.0f, std::nullopt},
        {"no lifetime", 0.0f, true, 0.0f, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        World world;
        GameObject* go = world.CreateGameObject("Fx");
        auto* fx = go->AddComponent<CountingFx>();
        fx->lifeTime = c.lifeTime;
        int hidden = 0;
        fx->onHidden = [&] { ++hidden; };
        world.Commit();
        Time::timeScale(c.timeScale);
        fx->Play(c.autoDeactive, c.customLifeTime);

        std::optional<int> hiddenAt;
        // 200 frames are far beyond the latest expected hiding at 80, so leaving the loop with
        // hiddenAt still empty counts as never.
        for (int frame = 1; frame <= 200 && !hiddenAt; ++frame) {
            world.Frame(kFrame);
            if (!go->activeSelf()) hiddenAt = frame;
        }
        EXPECT_EQ(hiddenAt, c.hiddenAtFrame) << c.what;
        // A finished play gives one Stop, one Clear and one onHidden. The cases that never hide
        // expect zero of each, so starting a play must not call them either.
        const int plays = c.hiddenAtFrame ? 1 : 0;
        EXPECT_EQ(hidden, plays) << c.what;
        EXPECT_EQ(fx->clears, plays) << c.what;
        EXPECT_EQ(fx->stops, plays) << c.what;
        EXPECT_FALSE(fx->enabled()) << c.what << ": the per-frame step is off afterwards";
        if (!c.hiddenAtFrame) continue;

        go->SetActive(true);  // shown again without a new play: it stays
        for (int i = 0; i < 60; ++i) world.Frame(kFrame);
        EXPECT_TRUE(go->activeSelf()) << c.what;
        EXPECT_EQ(hidden, 1) << c.what;
    }
}

TEST(CFX_Component, AHandlerMayShowAndReplayTheEffectAtOnce) {
    World world;
    GameObject* go = world.CreateGameObject("Fx");
    auto* fx = go->AddComponent<CountingFx>();
    fx->lifeTime = 1.0f;
    int hidden = 0;
    // The handler runs while the effect is finishing its first play. The component therefore has
    // to hide the object and switch off its step before it calls onHidden; done afterwards, either
    // would undo the replay started here. The counter guard lets the second play end normally.
    fx->onHidden = [&] {
        if (++hidden > 1) return;
        go->SetActive(true);
        fx->Play(true, 0.0f);
    };
    world.Commit();
    fx->Play(true, 0.0f);
    for (int i = 0; i < 20; ++i) world.Frame(kFrame);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(go->activeSelf()) << "the replay is not hidden behind the handler's back";
    EXPECT_TRUE(fx->enabled());
    // The replay gets its full second: 20 more frames of 0.05 s, counted from the frame in which
    // the handler started it.
    for (int i = 0; i < 20; ++i) world.Frame(kFrame);
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(go->activeSelf());
}

TEST(CFX_Component, ValidatesOnceAndOrdersItsRenderers) {
    World world;
    GameObject* go = world.CreateGameObject("Fx");
    auto* a = go->AddComponent<SpriteRenderer>();
    auto* gone = world.CreateGameObject("Gone")->AddComponent<SpriteRenderer>();
    auto* b = world.CreateGameObject("Spark", &go->transform())->AddComponent<SpriteRenderer>();
    auto* fx = go->AddComponent<CountingFx>();
    fx->lifeTime = 2.0f;
    fx->renderers = {a, gone, b};
    // The effect's list still names this renderer, between a and b. SetSortingOrder must get past
    // the destroyed entry and still reach b behind it.
    world.Destroy(gone->gameObject());

    // The lifetime is asked for before the first Commit, so validation happens on demand and not
    // only when the component starts.
    EXPECT_FLOAT_EQ(fx->GetLifeTime(), 2.0f);
    EXPECT_EQ(fx->validates, 1);
    EXPECT_FLOAT_EQ(fx->lifeSeenByValidate, 2.0f) << "asking for the lifetime inside Validate does not validate again";
    EXPECT_TRUE(fx->initialized());
    world.Commit();  // Start initialises again
    fx->Initialize();
    fx->Play(true, 0.0f);
    fx->SetSortingOrder(7);
    EXPECT_EQ(fx->validates, 1);
    EXPECT_EQ(a->orderInLayer, 7);
    EXPECT_EQ(b->orderInLayer, 7);
}

TEST(CFX_ParticleEffect, LastsAsLongAsItsLongestNonLoopingSystemAndRestartsThem) {
    World world;
    GameObject* go = world.CreateGameObject("Burst");
    auto* main = go->AddComponent<ParticleSystem>();
    main->looping = false;
    main->startDelay = 0.5f;
    main->duration = 1.0f;
    // A range of particle lifetimes; the effect must count the upper end, or the last particles
    // would be cut off.
    main->startLifetime = {1.0f, 2.0f};
    main->rateOverTime = 50.0f;
    auto* glow = world.CreateGameObject("Glow", &go->transform())->AddComponent<ParticleSystem>();
    glow->looping = true;
    glow->duration = 10.0f;
    GameObject* sparksObject = world.CreateGameObject("Sparks", &go->transform());
    // Switched off before its system is added, to check that the search for systems also covers
    // inactive children. Its own end, 0.5 + 0.5 = 1 s, is earlier than the main system's and does
    // not decide the lifetime.
    sparksObject->SetActive(false);
    auto* sparks = sparksObject->AddComponent<ParticleSystem>();
    sparks->looping = false;
    sparks->duration = 0.5f;
    sparks->startLifetime = 0.5f;
    auto* fx = go->AddComponent<CFX_ParticleEffect>();
    // With no lifetime set by hand, the effect works it out from its systems.
    fx->lifeTime = 0.0f;
    world.Commit();

    EXPECT_FLOAT_EQ(fx->GetLifeTime(), 3.5f) << "delay 0.5 + duration 1 + longest particle 2; the looping glow has no end";
    ASSERT_EQ(fx->systems().size(), 3u);
    ASSERT_EQ(fx->renderers.size(), 3u);
    fx->SetSortingOrder(4);
    EXPECT_EQ(sparks->orderInLayer, 4) << "inactive systems belong to the effect too";

    for (int i = 0; i < 30; ++i) world.Frame(kFrame);  // 1.5 s into a first play
    fx->Play(true, 0.0f);
    EXPECT_EQ(main->particleCount(), 0) << "a replay starts clean";
    EXPECT_TRUE(main->isPlaying());
    EXPECT_FLOAT_EQ(main->time(), 0.0f);
    // 1.4 s after the replay, past the start delay of 0.5 s, so the main system must be emitting
    // again.
    for (int i = 0; i < 28; ++i) world.Frame(kFrame);
    EXPECT_GT(main->particleCount(), 0);
    // Brings the count since the replay to 69 frames, or 3.45 s: one frame short of the end, so
    // the object must still show.
    for (int i = 28; i < 69; ++i) world.Frame(kFrame);
    EXPECT_TRUE(go->activeSelf());
    world.Frame(kFrame);  // 3.5 s after the replay
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(main->particleCount(), 0);
    EXPECT_EQ(glow->particleCount(), 0);
}

TEST(CFX_ParticleEffect, WithOnlyLoopingSystemsItNeverHidesItself) {
    World world;
    GameObject* go = world.CreateGameObject("Smoke");
    go->AddComponent<ParticleSystem>()->looping = true;
    auto* fx = go->AddComponent<CFX_ParticleEffect>();
    fx->lifeTime = 0.0f;
    world.Commit();
    fx->Play(true, 0.0f);
    // 10 s of play without an end, since a looping system adds nothing to the lifetime and 0 means
    // no automatic hiding.
    for (int i = 0; i < 200; ++i) world.Frame(kFrame);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(fx->GetLifeTime(), 0.0f);
    fx->Play(true, 1.0f);  // a custom lifetime still ends it
    for (int i = 0; i < 20; ++i) world.Frame(kFrame);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
