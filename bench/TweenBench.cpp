// Tween costs per frame: 1,000 running tweens of the kinds the game uses (local and
// world moves, a world axis, rotations, scales, value tweens, shakes), all endless.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/engine/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"
#include "platform/tween/TweenSystem.h"

using namespace Engine;

namespace {

struct Scene1000 {
    World world;
    TweenSystem tweens;
    std::vector<float> values = std::vector<float>(1000, 0.0f);

    Scene1000() {
        world.AddSystem(&tweens);
        GameObject* parent = world.CreateGameObject("Parent");
        parent->transform().position({1, 2, 0});
        for (int i = 0; i < 1000; ++i) {
            GameObject* go = world.CreateGameObject("Tweened " + std::to_string(i), &parent->transform());
            Transform& t = go->transform();
            switch (i % 7) {
                case 0: TransformTweens::LocalMove(t, {3, 1, 0}, 1.0f).SetLoops(-1, LoopType::Yoyo); break;
                case 1: TransformTweens::MoveX(t, 4.0f, 0.7f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
                case 2: TransformTweens::LocalRotate(t, 90.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental); break;
                case 3: TransformTweens::Scale(t, 1.5f, 0.4f).SetEase(Ease::OutBounce).SetLoops(-1, LoopType::Yoyo); break;
                case 4: TransformTweens::ShakeRotation(t, 1.0f, 5.0f, 30.0f, 20.0f).SetLoops(-1); break;
                case 5: TransformTweens::LocalMoveY(t, -1.0f, 0.2f).SetEase(Ease::InExpo).SetLoops(-1, LoopType::Yoyo); break;
                default: {
                    float* v = &values[static_cast<size_t>(i)];
                    Tweens::To(go, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
                }
            }
        }
        world.Commit();
        world.Frame(1.0 / 60.0);  // every tween joins and starts
    }
    ~Scene1000() { world.RemoveSystem(&tweens); }
};

}  // namespace

// The tween pass alone, as the frame calls it.
static void BM_Tweens1000Pass(benchmark::State& state) {
    Scene1000 scene;
    for (auto _ : state) scene.tweens.LateFrame(scene.world, 1.0f / 60.0f, 1.0f / 60.0f);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000Pass)->Unit(benchmark::kMicrosecond);

// A whole frame of the same world (the engine's own share included).
static void BM_Tweens1000Frame(benchmark::State& state) {
    Scene1000 scene;
    for (auto _ : state) scene.world.Frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tweens1000Frame)->Unit(benchmark::kMicrosecond);

// Making 100 tweens and running them to their end (0.1 s at 60 frames a second).
static void BM_Tweens100MakeAndFinish(benchmark::State& state) {
    World world;
    TweenSystem tweens;
    world.AddSystem(&tweens);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(world.CreateGameObject("Go"));
    world.Commit();
    for (auto _ : state) {
        for (GameObject* go : objects) TransformTweens::LocalMoveX(go->transform(), 1.0f, 0.1f).OnComplete([] {});
        for (int f = 0; f < 8; ++f) world.Frame(1.0 / 60.0);
    }
    world.RemoveSystem(&tweens);
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_Tweens100MakeAndFinish)->Unit(benchmark::kMicrosecond);
