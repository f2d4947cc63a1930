// Budgets of the spin wheel on the shipped "Main": a frame of the game while the wheel
// turns (the turn's tween, the slots kept upright, the ticks, the countdown; headless, no
// drawing) <= 50 us, and that frame drawn at 1080x1920 by the software compositor <= 4 ms.
// Each iteration is one frame of the first 3.8 s of a turn, where the wheel moves; a new
// turn starts when one is near its end.
//
// Measured (release build, medians of 5, a shared 15-core machine under load): a frame
// 21 us; drawn 3.5 ms. The first cut drew the disc as its 820 x 820 picture turned to a
// new angle every frame (resampled whole, bilinear, corners included) with the stickmen
// animating beside it: 12.5 ms, of which about 7 ms the picture and 2 to 3 ms the
// stickmen. SpinWheelImage now draws the turning disc as flat triangles (0.5 ms) under
// a rim that stays still, and the stickmen hold still until the wheel stops.
#include <benchmark/benchmark.h>

#include "ShippedGame.h"
#include "core/Config.h"
#include "home/MainPanel.h"
#include "home/SpinPanel.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"

namespace SpinBenches {

struct SpinHome : BenchGame::ShippedGame {
    SpinHome() : ShippedGame("spin") {
        Engine::PreferenceStore::Shared().Open(dir / "prefs.db");
        Config::currentScene("Level 3");
        Config::lastScene("Level 3");
    }
    ~SpinHome() { Engine::PreferenceStore::Shared().Close(); }
    // Home, settled, with the wheel open and faded in.
    SpinPanel* Open() {
        if (!Engine::SceneManager::LoadSceneNow("Main")) return nullptr;
        for (int i = 0; i < 70; ++i) world->Frame(1.0 / 60.0);
        MainPanel* home = MainPanel::Instance();
        if (!home || !home->buttonsLive()) return nullptr;
        home->ShowSpinPanel();
        for (int i = 0; i < 30; ++i) world->Frame(1.0 / 60.0);
        Engine::GameObject* panel = home->spinPanel.Get();
        return panel && panel->activeInHierarchy() ? panel->GetComponent<SpinPanel>() : nullptr;
    }
    // Starts a turn (the free spin made due again), after the last one has ended.
    void Turn(SpinPanel& wheel) {
        while (wheel.turning()) world->Frame(1.0 / 60.0);
        wheel.lastSpinFree = wheel.startTime - Config::kFreeSpinInterval;
        wheel.SpinFree();
        world->Frame(1.0 / 60.0);
        frameInTurn = 0;
    }
    // The next frame of a turn, a new turn begun first when this one nears its end.
    void NextTurnFrame(benchmark::State& state, SpinPanel& wheel) {
        if (++frameInTurn > 228) {
            state.PauseTiming();
            Turn(wheel);
            state.ResumeTiming();
        }
    }
    int frameInTurn = 0;
};

void BM_SpinWheelTurnFrame(benchmark::State& state) {
    SpinHome home;
    SpinPanel* wheel = home.Open();
    if (!wheel) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    home.Turn(*wheel);
    for (auto _ : state) {
        home.NextTurnFrame(state, *wheel);
        home.world->Frame(1.0 / 60.0);
    }
    if (!wheel->turning()) state.SkipWithError("the wheel stopped");
}
BENCHMARK(BM_SpinWheelTurnFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_SpinWheelTurnDraw1080x1920(benchmark::State& state) {
    SpinHome home;
    SpinPanel* wheel = home.Open();
    if (!wheel) {
        state.SkipWithError("the wheel did not open");
        return;
    }
    auto display = Engine::Display::CreateOffscreen(1080, 1920, Engine::BackendChoice::Software);
    Engine::Renderer renderer(*display);
    renderer.AddOverlay([&home](Engine::DrawContext& ctx) { home.ui->Draw(ctx); }, 0);
    home.Turn(*wheel);
    for (auto _ : state) {
        home.NextTurnFrame(state, *wheel);
        state.PauseTiming();
        home.world->Frame(1.0 / 60.0);
        state.ResumeTiming();
        renderer.Render(*home.world);
    }
    state.counters["drawn"] = renderer.lastFrame().drawn;
}
BENCHMARK(BM_SpinWheelTurnDraw1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace SpinBenches
