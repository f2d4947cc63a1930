// Animation player costs: a frame of many players sampling looping clips, and the
// transition clips read from disk.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/engine/World.h"

using namespace Engine;

// 100 players, each driving 4 curves (position, rotation, scale, active) on a child:
// one frame of 1/60 s.
static void BM_Frame100Players4Curves(benchmark::State& state) {
    using Keys = std::vector<AnimationCurve::Keyframe>;
    auto clip = std::make_shared<AnimationClip>("Bob", 1.0f, WrapMode::Loop);
    clip->AddCurve("Body", "localPosition.y", AnimationCurve(Keys{{0, 0}, {0.5f, 1}, {1, 0}}, CurveInterpolation::Smooth));
    clip->AddCurve("Body", "localRotation", AnimationCurve(Keys{{0, -10}, {0.5f, 10}, {1, -10}}, CurveInterpolation::Linear));
    clip->AddCurve("Body", "localScale.x", AnimationCurve(Keys{{0, 1}, {0.25f, 1.2f}, {0.75f, 0.8f}, {1, 1}}, CurveInterpolation::Linear));
    clip->AddCurve("Body", "active", AnimationCurve(Keys{{0, 1}}, CurveInterpolation::Step));
    World world;
    for (int i = 0; i < 100; ++i) {
        GameObject* go = world.CreateGameObject("Actor " + std::to_string(i));
        world.CreateGameObject("Body", &go->transform());
        auto* player = go->AddComponent<AnimationPlayer>();
        player->AddClip(clip);
        player->clip = "Bob";
    }
    world.Commit();
    for (auto _ : state) world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Frame100Players4Curves)->Unit(benchmark::kMicrosecond);

// Reading and checking the two transition clips (what the first scene load pays).
static void BM_LoadTransitionClips(benchmark::State& state) {
    for (auto _ : state) {
        ClipLibrary library(STICKDUO_ASSET_DIR);
        benchmark::DoNotOptimize(library.Load("Outro"));
        benchmark::DoNotOptimize(library.Load("Intro"));
    }
}
BENCHMARK(BM_LoadTransitionClips)->Unit(benchmark::kMicrosecond);
