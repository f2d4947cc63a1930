// What the local services cost the game: an idle frame of the services system (nothing
// pending, no video), a frame with a video playing and results queued, and one analytics
// event written to its file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/services/LocalServices.h"

namespace {

// Declared ahead of the services in each benchmark, so it is destroyed after them and the folder
// outlives their use of it.
class ServicesBenchDir {
public:
    ServicesBenchDir()
        : mPath(std::filesystem::temp_directory_path() / ("stickduo-bench-services-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(mPath);
    }
    ~ServicesBenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(mPath, ec);
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

// Starts from the settings loaded for the folder, then overrides the ad fields so that the ad
// steps run with fixed values.
Engine::ServiceSettings Settings(const std::filesystem::path& dir) {
    Engine::ServiceSettings s = Engine::ServiceSettings::Load(dir, {}, nullptr);
    s.adSdkKey = std::string(86, 'k');
    s.adUnitId = std::string(16, 'a');
    s.adInitLatency = 0;
    s.adLoadLatency = 0;
    s.adLoadFailureRate = 0;
    // At 60 frames a second this covers 60 million iterations.
    s.adVideoSeconds = 1e6;  // plays for the whole benchmark
    return s;
}

void BM_ServicesIdleFrame(benchmark::State& state) {
    ServicesBenchDir dir;
    Engine::LocalServices services(Settings(dir.Path()), 1);
    for (auto _ : state) services.Advance(1.0 / 60.0);
}
BENCHMARK(BM_ServicesIdleFrame);

// The ad calls depend on their order: key, initialise, load, show. The 0.1 s advances after
// initialising and after loading let each step finish before the next one relies on it.
void BM_ServicesFrameWithVideoAndResults(benchmark::State& state) {
    ServicesBenchDir dir;
    Engine::LocalServices services(Settings(dir.Path()), 1);
    auto& ads = services.ads();
    ads.SetSdkKey(services.settings().adSdkKey);
    ads.Initialise();
    services.Advance(0.1);
    ads.LoadRewardedAd(services.settings().adUnitId);
    services.Advance(0.1);
    ads.ShowRewardedAd(services.settings().adUnitId);
    int delivered = 0;
    for (auto _ : state) {
        // The times passed are 0, 0.01, 0.02 and 0.03, against a frame of about 0.0167, so they
        // fall on both sides of one frame's length.
        for (int i = 0; i < 4; ++i) services.queue().Post([&delivered] { ++delivered; }, 0.01 * i);
        services.Advance(1.0 / 60.0);
    }
    benchmark::DoNotOptimize(delivered);
}
BENCHMARK(BM_ServicesFrameWithVideoAndResults);

// The parameter list is built inside the loop, so its cost counts towards the event's.
void BM_AnalyticsEventToFile(benchmark::State& state) {
    ServicesBenchDir dir;
    Engine::LocalServices services(Settings(dir.Path()), 1);
    for (auto _ : state)
        services.analytics().LogEvent("Ads_Reward", {Engine::AnalyticsParameter::Integer("CurentLevel", 12),
                                                     Engine::AnalyticsParameter::Text("RewardFor", "Revive")});
}
BENCHMARK(BM_AnalyticsEventToFile);

}  // namespace
