// Home screen budgets, on the shipped "Main" with the local services: loading
// it; one headless frame once it has settled (models animating, all systems but
// drawing); the home drawn at 1080x1920 by the software compositor; and a frame
// of the skin collection with all 28 cells while its grid scrolls.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "ShippedGame.h"
#include "core/Config.h"
#include "home/MainPanel.h"
#include "home/SkinPanel.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/services/LocalServices.h"
#include "platform/sound/SoundSystem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

using namespace Engine;

namespace {

// The shipped game with the store open, coming home after passing Level 2.
struct Home : BenchGame::ShippedGame {
    Home() : ShippedGame("home") {
        PreferenceStore::Shared().Open(dir / "prefs.db");
        Config::currentScene("Level 3");
        Config::lastScene("Level 2");
    }
    ~Home() { PreferenceStore::Shared().Close(); }
    bool Load() { return SceneManager::LoadSceneNow("Main"); }
    // Loaded and faded in, the models into their loops.
    bool Settle() {
        if (!Load()) return false;
        for (int i = 0; i < 120; ++i) world->Frame(1.0 / 60.0);
        return MainPanel::Instance() && MainPanel::Instance()->buttonsLive();
    }
};

void BM_MainLoad(benchmark::State& state) {
    Home home;
    for (auto _ : state) {
        if (!home.Load()) state.SkipWithError("Main did not load");
    }
}
BENCHMARK(BM_MainLoad)->Unit(benchmark::kMillisecond);

void BM_MainFrame(benchmark::State& state) {
    Home home;
    if (!home.Settle()) {
        state.SkipWithError("Main did not settle");
        return;
    }
    for (auto _ : state) home.world->Frame(1.0 / 60.0);
}
BENCHMARK(BM_MainFrame)->Unit(benchmark::kMicrosecond);

// Draws as the game does: the cameras, then the UI as the renderer's overlay.
void DrawHome(benchmark::State& state, Home& home) {
    auto display = Display::CreateOffscreen(1080, 1920, BackendChoice::Software);
    Renderer renderer(*display);
    renderer.AddOverlay([&home](DrawContext& ctx) { home.ui->Draw(ctx); }, 0);
    for (int i = 0; i < 3; ++i) {
        home.world->Frame(1.0 / 60.0);
        renderer.Render(*home.world);
    }
    for (auto _ : state) {
        state.PauseTiming();
        home.world->Frame(1.0 / 60.0);
        state.ResumeTiming();
        renderer.Render(*home.world);
    }
    state.counters["drawn"] = renderer.lastFrame().drawn;
}

void BM_MainDraw1080x1920(benchmark::State& state) {
    Home home;
    if (!home.Settle()) {
        state.SkipWithError("Main did not settle");
        return;
    }
    DrawHome(state, home);
}
BENCHMARK(BM_MainDraw1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The collection open on a tab holding every skin (the catalogue is shared by
// three tabs, so the heaviest tab is given all 28 by the bench) while its grid
// content moves a little each frame, as a finger scrolling it does: one frame
// of every system and the draw.
void BM_SkinPanelScrollFrame(benchmark::State& state) {
    Home home;
    if (!home.Settle()) {
        state.SkipWithError("Main did not settle");
        return;
    }
    MainPanel* main = MainPanel::Instance();
    for (SkinData& e : main->skinDatas) e.type = 3;
    SkinPanel* panel = main->skinPanel.Get();
    if (!panel) {
        state.SkipWithError("Main has no skin panel");
        return;
    }
    main->ShowSkinPanel(3, 0);
    for (int i = 0; i < 30; ++i) home.world->Frame(1.0 / 60.0);
    RectTransform* content = panel->groupSkinUI ? panel->groupSkinUI.Get()->GetComponent<RectTransform>() : nullptr;
    if (!content) {
        state.SkipWithError("the skin panel has no grid");
        return;
    }
    const Vector2 rest = content->anchoredPosition();
    auto display = Display::CreateOffscreen(1080, 1920, BackendChoice::Software);
    Renderer renderer(*display);
    renderer.AddOverlay([&home](DrawContext& ctx) { home.ui->Draw(ctx); }, 0);
    const bool draw = state.range(0) != 0;
    const bool scroll = state.range(0) != 2;
    float t = 0.0f;
    for (auto _ : state) {
        t += 1.0f / 60.0f;
        if (scroll) content->anchoredPosition({rest.x, rest.y + 200.0f * std::sin(t)});
        home.world->Frame(1.0 / 60.0);
        if (draw) renderer.Render(*home.world);
    }
    state.counters["cells"] = static_cast<double>(content->gameObject()->transform().children().size());
}
// Arg 0: the frame's systems only (headless); 1: with the draw at 1080x1920; 2: the
// panel held still (its models animating), drawn.
BENCHMARK(BM_SkinPanelScrollFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
