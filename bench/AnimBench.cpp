// Animation player costs: a frame of many players sampling looping clips, and the
// transition clips read from disk; animator costs: two stickmen written to every frame.
#include <benchmark/benchmark.h>

#include "platform/anim/AnimationPlayer.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipLibrary.h"
#include "platform/anim/skeleton/SkeletonAnimation.h"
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

// Two stickmen as a level runs them: the kit writes 20 animator parameters of each by
// index every frame (walking, stopping and jumping now and then, so transitions are
// taken), then one frame of 1/60 s (animators and the skeletons they drive).
namespace {

struct StickmanRig {
    Animator* animator = nullptr;
    std::vector<int> bools, floats;
    int randomConstant = -1, winIndex = -1;
};

StickmanRig AddStickman(World& world, const std::string& name) {
    GameObject* go = world.CreateGameObject(name);
    world.CreateGameObject("Model", &go->transform())->AddComponent<SkeletonAnimation>();
    StickmanRig rig;
    rig.animator = go->AddComponent<Animator>();
    rig.animator->controller = "Stickman";
    return rig;
}

void Index(StickmanRig& rig) {
    for (const char* n : {"Grounded", "Airborne", "CollidingLeft", "CollidingRight", "CollidingBelow", "CollidingAbove",
                          "Idle", "PushWall", "Alive", "FacingRight", "WaveHand", "Win", "Walking", "Running", "Jumping"})
        rig.bools.push_back(rig.animator->ParameterIndex(n));
    for (const char* n : {"xSpeed", "ySpeed", "WorldXSpeed"}) rig.floats.push_back(rig.animator->ParameterIndex(n));
    rig.randomConstant = rig.animator->ParameterIndex("RandomConstant");
    rig.winIndex = rig.animator->ParameterIndex("WinIndex");
}

// 20 writes: 15 bools, 3 floats, 2 ints.
void WriteParameters(StickmanRig& rig, int frame) {
    const int phase = (frame / 60) % 4;  // idle, walk, jump, walk
    const bool airborne = phase == 2;
    const float x = phase == 0 ? 0.0f : 3.0f;
    Animator& a = *rig.animator;
    a.SetBool(rig.bools[0], !airborne);
    a.SetBool(rig.bools[1], airborne);
    for (size_t i = 2; i < rig.bools.size(); ++i) a.SetBool(rig.bools[i], i == 8 || i == 9 || (i == 6 && phase == 0));
    a.SetFloat(rig.floats[0], x);
    a.SetFloat(rig.floats[1], airborne ? 2.0f - 0.1f * static_cast<float>(frame % 60) : 0.0f);
    a.SetFloat(rig.floats[2], x);
    a.SetInteger(rig.randomConstant, 417);
    a.SetInteger(rig.winIndex, 0);
}

}  // namespace

static void BM_TwoStickmenAnimators20ParametersFrame(benchmark::State& state) {
    World world;
    StickmanRig rigs[2] = {AddStickman(world, "Stickman 0"), AddStickman(world, "Stickman 1")};
    world.Commit();
    for (auto& rig : rigs) Index(rig);
    int frame = 0;
    for (auto _ : state) {
        for (auto& rig : rigs) WriteParameters(rig, frame);
        world.Frame(1.0 / 60.0);
        ++frame;
    }
}
BENCHMARK(BM_TwoStickmenAnimators20ParametersFrame)->Unit(benchmark::kNanosecond);

// The animators' own share of that frame: the 40 writes and two Advance calls, with the
// skeletons not stepped.
static void BM_TwoAnimators20ParametersAdvanceOnly(benchmark::State& state) {
    World world;
    StickmanRig rigs[2] = {AddStickman(world, "Stickman 0"), AddStickman(world, "Stickman 1")};
    world.Commit();
    for (auto& rig : rigs) Index(rig);
    int frame = 0;
    for (auto _ : state) {
        for (auto& rig : rigs) {
            WriteParameters(rig, frame);
            rig.animator->Advance(1.0f / 60.0f);
        }
        ++frame;
    }
}
BENCHMARK(BM_TwoAnimators20ParametersAdvanceOnly)->Unit(benchmark::kNanosecond);
