// The sample scenes at the 1080 x 1920 reference: they build, draw, and their pixels
// show what each feature promises. With STICKDUO_SCREENSHOT_DIR set, the frames are kept
// there as PNGs to look at.
#include "samples/RenderSamples.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextRasterizer.h"

using namespace Engine;

namespace {

struct SampleRun {
    World world;
    std::unique_ptr<Display> display = Display::CreateOffscreen(1080, 1920);
    Renderer renderer{*display};

    // Plays `frames` frames, drawing only the last two (drawing is what is slow here).
    explicit SampleRun(void (*build)(World&), int frames) {
        build(world);
        world.Commit();
        for (int i = 0; i < frames; ++i) {
            if (i == frames - 2) world.AddSystem(&renderer);
            world.Frame(1.0 / 60.0);
        }
    }
    ~SampleRun() { world.RemoveSystem(&renderer); }

    Color At(Vector2 worldPoint) {
        Vector2 p = Camera::main()->WorldToPixel(worldPoint);
        return frame.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    void Keep(const char* name) {
        const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
        std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() /
                                                                  ("stickduo-samples-" + std::to_string(::getpid()));  // tests run in parallel
        std::string error;
        ASSERT_TRUE(renderer.SaveScreenshot(out / name, &error)) << error;
        auto back = Image::LoadPng(out / name);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 1080);
        EXPECT_EQ(back->height(), 1920);
        if (!(dir && *dir)) std::filesystem::remove_all(out);
    }
    Image frame{0, 0};
};

}  // namespace

TEST(RenderSamples, DrawingSampleShowsEachFeature) {
    SampleRun run(&BuildDrawingSample, 40);
    run.frame = run.renderer.Screenshot();
    EXPECT_GT(run.renderer.lastFrame().drawn, 30);
    // The stickmen are one white sprite tinted blue and red.
    Color blue = run.At({-4.0f, -0.12f});
    Color red = run.At({-1.4f, -0.12f});
    EXPECT_GT(blue.b, blue.r + 0.3f) << "the blue stickman's body";
    EXPECT_GT(red.r, red.b + 0.3f) << "the red stickman's body";
    // The coin's gold, and the fading coin blended with what is behind it.
    Color coin = run.At({-4.4f, 0.35f + 0.12f});
    EXPECT_GT(coin.r, 0.9f);
    EXPECT_LT(coin.b, 0.6f);
    // The beam is bright yellow along its middle.
    Color beam = run.At({0.0f, 4.51f});
    EXPECT_GT(beam.r + beam.g, 1.8f);
    if (TextRasterizer::Shared().available()) {
        // The title's first word is coloured by markup; the rest is white.
        Color gold = Color::Black(), white = Color::Black();
        for (float x = -2.0f; x < 0.0f; x += 0.01f) {
            Color c = run.At({x, 8.4f});
            if (c.r > 0.9f && c.g > 0.75f && c.b < 0.45f) gold = c;
        }
        for (float x = 0.8f; x < 2.0f; x += 0.01f) {
            Color c = run.At({x, 8.4f});
            if (c.r > 0.95f && c.g > 0.95f && c.b > 0.95f) white = c;
        }
        EXPECT_GT(gold.r, 0.9f) << "\"Level\" is drawn in the markup's gold";
        EXPECT_GT(white.b, 0.95f) << "\"1\" is drawn in the label's white";
    }
    run.Keep("drawing.png");
}

TEST(RenderSamples, ParticleSampleHasLiveParticles) {
    SampleRun run(&BuildParticleSample, 90);
    run.frame = run.renderer.Screenshot();
    int live = 0;
    for (ParticleSystem* p : run.world.FindObjectsOfType<ParticleSystem>()) live += p->particleCount();
    EXPECT_GT(live, 150);
    // Above the fountain's basin the drops light up the night.
    int bright = 0;
    for (float y = -5.5f; y < -1.0f; y += 0.05f) {
        Color c = run.At({-2.6f, y});
        if (c.b > 0.7f && c.g > 0.6f) ++bright;
    }
    EXPECT_GT(bright, 5);
    run.Keep("particles.png");
}
