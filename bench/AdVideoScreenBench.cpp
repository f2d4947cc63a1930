// What the ad video on screen costs while it plays: a frame of the world with the
// services, the UI and the screen following and animating the video (no drawing), and
// drawing that frame at 1080 x 1920 on the offscreen (software) display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdVideoScreen.h"
#include "platform/services/LocalServices.h"
#include "platform/ui/UISystem.h"

namespace {

class BenchDir {
public:
    BenchDir() : mPath(std::filesystem::temp_directory_path() / ("stickduo-bench-advideo-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// A world with the local services showing a video that lasts the whole benchmark.
struct VideoStage {
    explicit VideoStage(bool draw) {
        Engine::ServiceSettings s = Engine::ServiceSettings::Load(dir.Path(), {}, nullptr);
        s.adSdkKey = std::string(86, 'k');
        s.adUnitId = std::string(16, 'a');
        s.adInitLatency = 0;
        s.adLoadLatency = 0;
        s.adLoadFailureRate = 0;
        s.adVideoSeconds = 1e6;
        services = std::make_unique<Engine::LocalServices>(s, 1);
        world.AddSystem(services.get());
        services->Install();
        if (draw) {
            display = Engine::Display::CreateOffscreen(1080, 1920);
            renderer = std::make_unique<Engine::Renderer>(*display);
            renderer->presentFrames = false;
        }
        ui = std::make_unique<Engine::UISystem>(world, renderer.get());
        world.AddSystem(ui.get());
        Engine::AdVideoScreen::Create(world);
        auto& ads = services->ads();
        ads.SetSdkKey(s.adSdkKey);
        ads.Initialise();
        world.Frame(0.1);
        ads.LoadRewardedAd(s.adUnitId);
        world.Frame(0.1);
        ads.QueueShowOutcome(Engine::LocalAdService::ShowOutcome::Interactive);
        ads.ShowRewardedAd(s.adUnitId);
        world.Frame(1.0 / 60.0);
    }
    ~VideoStage() {
        world.RemoveSystem(ui.get());
        world.RemoveSystem(services.get());
    }

    BenchDir dir;
    std::unique_ptr<Engine::LocalServices> services;
    std::unique_ptr<Engine::Display> display;
    std::unique_ptr<Engine::Renderer> renderer;
    std::unique_ptr<Engine::UISystem> ui;
    Engine::World world;
};

void BM_AdVideoScreenFrame(benchmark::State& state) {
    VideoStage stage(false);
    for (auto _ : state) stage.world.Frame(1.0 / 60.0);
}
BENCHMARK(BM_AdVideoScreenFrame);

void BM_AdVideoScreenDraw1080x1920(benchmark::State& state) {
    VideoStage stage(true);
    for (auto _ : state) {
        stage.world.Frame(1.0 / 60.0);
        stage.renderer->Render(stage.world);
    }
}
BENCHMARK(BM_AdVideoScreenDraw1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace
