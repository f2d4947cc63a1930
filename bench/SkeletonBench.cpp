// Skeletal runtime costs: posing the two stickmen of a level each frame (the budget:
// 20 us for both), drawing them, reading the rig and its 56 skins, and rasterising a
// skin's attachments (what the first frame of a skin pays).
#include <benchmark/benchmark.h>

#include "platform/anim/skeleton/AnimationState.h"
#include "platform/anim/skeleton/Skeleton.h"
#include "platform/anim/skeleton/SkeletonDataReader.h"
#include "platform/anim/skeleton/SkeletonDrawer.h"
#include "platform/anim/skeleton/SkeletonLibrary.h"
#include "platform/render/Display.h"
#include "platform/render/DrawContext.h"

using namespace Engine;

namespace {

struct Posed {
    Skeleton skeleton;
    AnimationState state;
    explicit Posed(const std::shared_ptr<const SkeletonData>& data, const char* skin, const char* anim)
        : skeleton(data), state(data) {
        skeleton.SetSkin(skin);
        state.SetAnimation(0, anim, true);
    }
    void Frame(float dt) {
        state.Update(dt);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
    }
};

}  // namespace

// One frame for both stickmen: advance, apply the animation (one of them mid-crossfade
// half the time), update the world transforms.
static void BM_PoseTwoStickmen(benchmark::State& state) {
    auto data = SkeletonLibrary::Default().Load("stickman");
    Posed a(data, "3_1", "run"), b(data, "3_2", "walk");
    int frame = 0;
    for (auto _ : state) {
        // Switch b between two animations every 12 frames, so crossfades are measured too.
        if (++frame % 12 == 0) b.state.SetAnimation(0, frame % 24 ? "push wall" : "walk", true);
        a.Frame(1.0f / 60.0f);
        b.Frame(1.0f / 60.0f);
        benchmark::DoNotOptimize(a.skeleton.bones().back().world());
        benchmark::DoNotOptimize(b.skeleton.bones().back().world());
    }
}
BENCHMARK(BM_PoseTwoStickmen)->Unit(benchmark::kMicrosecond);

// Drawing both (about 30 sprites each, outlines included) at the reference resolution
// with the software compositor, 100 pixels a unit, running and walking: limbs turn every
// frame, so most sprites are resampled as they are drawn.
static void BM_DrawTwoStickmenSoftware(benchmark::State& state) {
    auto data = SkeletonLibrary::Default().Load("stickman");
    Posed a(data, "3_1", "run"), b(data, "3_2", "walk");
    auto display = Display::CreateOffscreen(1080, 1920);
    RenderBackend& backend = display->backend();
    DrawContext ctx(backend, nullptr);
    const Affine2D left{{400, 1200}, {100, 0}, {0, -100}}, right{{680, 1200}, {100, 0}, {0, -100}};
    data->FindSkin("3_1")->Prerasterize();
    data->FindSkin("3_2")->Prerasterize();
    for (auto _ : state) {
        state.PauseTiming();
        a.Frame(1.0f / 60.0f);
        b.Frame(1.0f / 60.0f);
        backend.BeginFrame();
        state.ResumeTiming();
        SkeletonDrawer::Draw(ctx, a.skeleton, left);
        SkeletonDrawer::Draw(ctx, b.skeleton, right);
        state.PauseTiming();
        backend.EndFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawTwoStickmenSoftware)->Unit(benchmark::kMicrosecond);

// Reading stickman.json and skins.json into the rig with all 56 skins.
static void BM_ReadStickmanData(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SkeletonDataReader::ReadFile(std::filesystem::path(STICKDUO_ASSET_DIR) / "skeleton" / "stickman.json"));
}
BENCHMARK(BM_ReadStickmanData)->Unit(benchmark::kMillisecond);

// Rasterising one skin's attachments from scratch (a fresh rig each time).
static void BM_RasterizeOneSkin(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto data = SkeletonDataReader::ReadFile(std::filesystem::path(STICKDUO_ASSET_DIR) / "skeleton" / "stickman.json");
        state.ResumeTiming();
        data->FindSkin("9_2")->Prerasterize();
    }
}
BENCHMARK(BM_RasterizeOneSkin)->Unit(benchmark::kMillisecond);
