// Culling budget: one level's worth of marked objects (600, each a square shape, on a
// 200 x 20 unit level) tested by the culler in a frame where the camera moved (the usual
// case while a player runs) and in one where it stood still. The level's budget for the
// culler is 50 us a frame.
#include <benchmark/benchmark.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/ShapeRenderer.h"
#include "ui/OcclusionCulledRenderer.h"
#include "ui/OcclusionCuller.h"

using namespace Engine;
using Utilities::Components::OcclusionCulledRenderer;
using Utilities::Components::OcclusionCuller;

namespace {

struct CulledLevel {
    static constexpr int kObjects = 600;

    CulledLevel() {
        GameObject* cam = world.CreateGameObject("Main Camera");
        cam->tag("MainCamera");
        cam->transform().localPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 9.6f;
        culler = world.CreateGameObject("Culler")->AddComponent<OcclusionCuller>();
        for (int i = 0; i < kObjects; ++i) {
            GameObject* go = world.CreateGameObject("Block");
            go->transform().localPosition({static_cast<float>(i % 100) * 2.0f - 100.0f, static_cast<float>(i / 100) * 3.0f - 9.0f, 0});
            go->AddComponent<ShapeRenderer>()->points = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
            go->AddComponent<OcclusionCulledRenderer>();
        }
        world.Commit();
        world.Frame(1.0 / 60.0);
    }

    World world;
    Camera* camera = nullptr;
    OcclusionCuller* culler = nullptr;
};

void BM_OcclusionCullerCameraMoving(benchmark::State& state) {
    CulledLevel level;
    float x = -90.0f;
    for (auto _ : state) {
        x = x > 90.0f ? -90.0f : x + 0.15f;  // 9 units a second at 60 frames a second
        level.camera->transform().localPosition({x, 0, -10});
        level.culler->LateUpdate();
    }
    state.counters["objects"] = CulledLevel::kObjects;
    state.counters["visible"] = level.culler->visibleCount();
}
BENCHMARK(BM_OcclusionCullerCameraMoving)->Unit(benchmark::kMicrosecond);

void BM_OcclusionCullerCameraStill(benchmark::State& state) {
    CulledLevel level;
    for (auto _ : state) level.culler->LateUpdate();
    state.counters["objects"] = CulledLevel::kObjects;
}
BENCHMARK(BM_OcclusionCullerCameraStill)->Unit(benchmark::kMicrosecond);

}  // namespace
