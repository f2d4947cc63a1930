// Budgets of the home screen's reward panels on the shipped "Main" with the local
// services: opening each (shown, then the frame that builds and lays it out; the daily
// reward's and the gifts' first opening in a scene makes their cells from prefabs, so
// the scene is loaded afresh before every opening), and each drawn at 1080x1920 by the
// software compositor once open and settled (their models and counters animating).
// Budgets: an opening <= 5 ms, a draw <= 4 ms. Measured (release build, medians of 5, a
// shared 15-core machine under load): opening 1.3 ms (daily), 1.9 ms (gifts), 0.03 ms
// (coins); drawing 1.3 ms (daily, its prize model animating), 0.3 ms (gifts, cards
// still), 0.2 ms (coins). With the gift cards' ten models animating the gifts drew in
// 4.1 ms, over the budget: they stand still until a skin is taken. The 0.35 s fades
// in are the heavy frames (every row changes, the home screen fading under the panel):
// 11 ms (daily), 9.4 ms (gifts), 6.7 ms (coins, the home's fade alone); a scaling pop of
// the daily card made them 35 ms (every picture resampled each frame), so it only fades.
#include <benchmark/benchmark.h>

#include <string>

#include "ShippedGame.h"
#include "core/Config.h"
#include "home/GiftsPanel.h"
#include "home/MainPanel.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/store/PreferenceStore.h"

using namespace Engine;

namespace {

// The shipped game home after level 2, with the store open.
struct RewardsHome : BenchGame::ShippedGame {
    RewardsHome() : ShippedGame("rewards") {
        PreferenceStore::Shared().Open(dir / "prefs.db");
        Config::currentScene("Level 3");
        Config::lastScene("Level 3");
    }
    ~RewardsHome() { PreferenceStore::Shared().Close(); }
    bool Settle() {
        if (!SceneManager::LoadSceneNow("Main")) return false;
        for (int i = 0; i < 60; ++i) world->Frame(1.0 / 60.0);
        return MainPanel::Instance() && MainPanel::Instance()->buttonsLive();
    }
};

enum class Which { Daily, Gifts, CoinByAds };

void Open(Which which) {
    MainPanel* home = MainPanel::Instance();
    switch (which) {
        case Which::Daily: home->ShowDailyRewardPanel(); break;
        case Which::Gifts:
            if (GameObject* panel = home->giftsPanel.Get()) {
                panel->SetActive(true);
                if (auto* gifts = panel->GetComponent<GiftsPanel>()) gifts->Init();
            }
            break;
        case Which::CoinByAds: home->ShowCoinByAdsPanel(); break;
    }
}

const Ref<GameObject>& PanelOf(Which which) {
    MainPanel* home = MainPanel::Instance();
    return which == Which::Daily ? home->dailyRewardPanel : which == Which::Gifts ? home->giftsPanel : home->coinByAdsPanel;
}

void BM_RewardPanelOpen(benchmark::State& state) {
    const Which which = static_cast<Which>(state.range(0));
    RewardsHome home;
    for (auto _ : state) {
        state.PauseTiming();
        if (!home.Settle()) {
            state.SkipWithError("Main did not settle");
            break;
        }
        state.ResumeTiming();
        Open(which);
        home.world->Frame(1.0 / 60.0);
    }
    if (MainPanel::Instance() && !(PanelOf(which) && PanelOf(which)->activeInHierarchy()))
        state.SkipWithError("the panel did not open");
}
// 0 the daily reward, 1 the gifts, 2 coins for a video.
BENCHMARK(BM_RewardPanelOpen)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(40)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RewardPanelDraw1080x1920(benchmark::State& state) {
    const Which which = static_cast<Which>(state.range(0));
    RewardsHome home;
    if (!home.Settle()) {
        state.SkipWithError("Main did not settle");
        return;
    }
    Open(which);
    for (int i = 0; i < 180; ++i) home.world->Frame(1.0 / 60.0);  // faded in, cards turned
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
BENCHMARK(BM_RewardPanelDraw1080x1920)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The heaviest frames: the panel fading in over the fading home screen, every row of the
// screen changing. Each iteration draws one frame of a fresh opening's fade.
void BM_RewardPanelFadeInDraw1080x1920(benchmark::State& state) {
    const Which which = static_cast<Which>(state.range(0));
    RewardsHome home;
    if (!home.Settle()) {
        state.SkipWithError("Main did not settle");
        return;
    }
    auto display = Display::CreateOffscreen(1080, 1920, BackendChoice::Software);
    Renderer renderer(*display);
    renderer.AddOverlay([&home](DrawContext& ctx) { home.ui->Draw(ctx); }, 0);
    int frame = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (frame++ % 10 == 0) {  // a new opening every ten frames, inside its 0.35 s fade
            if (GameObject* panel = PanelOf(which).Get()) panel->SetActive(false);
            home.world->Frame(1.0 / 60.0);
            for (int i = 0; i < 30; ++i) home.world->Frame(1.0 / 60.0);
            renderer.Render(*home.world);
            Open(which);
        }
        home.world->Frame(1.0 / 60.0);
        state.ResumeTiming();
        renderer.Render(*home.world);
    }
}
BENCHMARK(BM_RewardPanelFadeInDraw1080x1920)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
