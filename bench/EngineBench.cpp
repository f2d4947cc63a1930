// Engine core costs: one frame of many objects, loading a scene from data, a routine resume.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"

using namespace Engine;

namespace {

// Three typical small behaviours: one moves every frame, one counts fixed steps, one idles.
struct Mover : Component {
    float speed = 1.0f;
    void Update() override {
        Vector3 p = transform().localPosition();
        p.x += speed * 0.001f;
        transform().localPosition(p);
    }
};
struct Ticker : Component {
    int ticks = 0;
    void FixedUpdate() override { ++ticks; }
};
struct Idle : Component {
    int value = 0;
};

Routine Forever(int* n) {
    for (;;) {
        co_await NextFrame();
        ++*n;
    }
}
struct RoutineHost : Component {};

}  // namespace

// 1,000 objects with 3 components each, one frame of 1/60 s (one fixed step most frames).
static void BM_Frame1000Objects3Components(benchmark::State& state) {
    World world;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = world.CreateGameObject("Object " + std::to_string(i));
        go->AddComponent<Mover>();
        go->AddComponent<Ticker>();
        go->AddComponent<Idle>();
    }
    world.Commit();
    for (auto _ : state) world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame1000Objects3Components)->Unit(benchmark::kMicrosecond);

// A 500-object scene (100 roots with 4 children, 2 components each, fields and references)
// parsed, built, switched to and committed.
static void BM_Load500ObjectScene(benchmark::State& state) {
    ComponentRegistry registry;
    registry.Register<Mover>("Mover").Field("speed", &Mover::speed);
    registry.Register<Idle>("Idle").Field("value", &Idle::value);
    nlohmann::json objects = nlohmann::json::array();
    for (int i = 0; i < 100; ++i) {
        nlohmann::json root = {{"name", "Root " + std::to_string(i)},
                               {"position", {i * 1.5, 0}},
                               {"components", {{{"Mover", {{"speed", 2.0}}}}, {{"Idle", {{"value", i}}}}}}};
        for (int c = 0; c < 4; ++c)
            root["children"].push_back({{"name", "Child " + std::to_string(c)},
                                        {"position", {0, c}},
                                        {"components", {{{"Mover", {{"speed", 1.0}}}}, {{"Idle", {{"value", c}}}}}}});
        objects.push_back(root);
    }
    const std::string text = nlohmann::json{{"objects", objects}}.dump();
    SceneLoader loader(registry, ".");
    World world;
    int n = 0;
    for (auto _ : state) {
        bool ok = world.LoadSceneNow("Bench", n++ % 2, [&](World& w, std::string&) {
            loader.BuildScene(w, nlohmann::json::parse(text), "bench");
            return true;
        });
        if (!ok) state.SkipWithError("scene did not load");
    }
}
BENCHMARK(BM_Load500ObjectScene)->Unit(benchmark::kMillisecond);

// One routine resumed each frame, measured as the frame cost of 1,000 of them.
static void BM_Resume1000Routines(benchmark::State& state) {
    World world;
    GameObject* go = world.CreateGameObject("Host");
    auto* host = go->AddComponent<RoutineHost>();
    world.Commit();
    int counter = 0;
    for (int i = 0; i < 1000; ++i) host->StartCoroutine(Forever(&counter));
    for (auto _ : state) world.Frame(0.001);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resume1000Routines)->Unit(benchmark::kMicrosecond);
