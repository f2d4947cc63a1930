// UI budget: laying out and drawing a screen canvas of 200 elements (50 cards of a
// sliced card image, an icon, a label and a badge, each card a button, in a grid over a
// full-screen background) at 1080 x 1920 with the software compositor, after a warm-up
// that fills the text and resampled-copy caches; the layout pass alone; and a burst of
// canvas particles.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Display.h"
#include "platform/render/DrawContext.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIParticleRenderer.h"
#include "platform/ui/UISystem.h"
#include "samples/UiSample.h"

using namespace Engine;

namespace {

// Builds canvas scenes in code and times the UI system on them. Node makes a placed rectangle and
// Picture puts an image on it; BuildCards combines them into the card grid that the draw and
// layout benchmarks share, while the particle benchmark builds a smaller canvas with one burst.
// The drawing benchmarks go through an offscreen display and wrap each draw in BeginFrame and
// EndFrame. Scene building stays outside the timed loops.
RectTransform* Node(World& world, Transform& parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 position, Vector2 size) {
    auto* rt = world.CreateGameObject(name, &parent)->AddComponent<RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->sizeDelta = size;
    rt->anchoredPosition(position);
    return rt;
}

UIImage* Picture(RectTransform* rt, const char* sprite, ImageType type = ImageType::Simple) {
    auto* img = rt->gameObject()->AddComponent<UIImage>();
    img->spriteName = sprite;
    img->type = type;
    return img;
}

// Returns the number of elements (graphics) made.
int BuildCards(World& world) {
    // Comes first because the pictures below refer to these sprites by name.
    UiSample::AddSprites();
    GameObject* root = world.CreateGameObject("Canvas");
    Transform& canvas = root->AddComponent<Canvas>()->rectTransform()->transform();
    Picture(Node(world, canvas, "Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}), "ui/sample/bg");
    // Stretched between the canvas corners, with the size taken relative to that span: -40 leaves
    // a margin of 20 on each side.
    RectTransform* grid = Node(world, canvas, "Grid", {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {190, 170};
    layout->spacing = {15, 15};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Five columns make ten rows of the 50 cards. That needs 5 * 190 + 4 * 15 = 1010 units across
    // and 10 * 170 + 9 * 15 = 1835 down, which fits a 1080 x 1920 canvas less the margins.
    layout->constraintCount = 5;
    // Starts at one for the background. The grid itself draws nothing and is not counted.
    int elements = 1;
    for (int i = 0; i < 50; ++i) {
        // All cards are made at the same position; the grid layout spreads them out. The size
        // matches cellSize.
        RectTransform* card = Node(world, grid->transform(), "Card" + std::to_string(i), {0, 1}, {0, 1}, {0, 0}, {190, 170});
        Picture(card, "ui/sample/card", ImageType::Sliced);
        card->gameObject()->AddComponent<Button>();
        // Centred 60 below the card's top edge and 80 high, so it covers 20 to 100 down from the
        // top.
        Picture(Node(world, card->transform(), "Icon", {0.5f, 1}, {0.5f, 1}, {0, -60}, {80, 80}), "ui/sample/coin");
        // As wide as the card and centred 30 above its bottom edge. At 44 high it covers 118 to
        // 162 down from the top of the 170 high card, below the icon.
        auto* label = Node(world, card->transform(), "Label", {0, 0}, {1, 0}, {0, 30}, {0, 44})->gameObject()->AddComponent<Text>();
        label->text = "Item " + std::to_string(i + 1);
        label->fontSize = 34;
        label->bold = true;
        label->alignment = TextAnchor::MiddleCenter;
        // Its centre is 18 in from the corner and half its width is 22.5, so it sticks out 4.5
        // past the card on both sides.
        Picture(Node(world, card->transform(), "Badge", {1, 1}, {1, 1}, {-18, -18}, {45, 45}), "ui/sample/check");
        // Card image, icon, label and badge; the button adds no graphic. The total returned is 1 +
        // 50 * 4 = 201.
        elements += 4;
    }
    world.Commit();
    return elements;
}

void BM_UiDraw200Elements1080x1920(benchmark::State& state) {
    World world;
    UISystem ui(world);
    int elements = BuildCards(world);
    auto display = Display::CreateOffscreen(1080, 1920);
    RenderBackend& backend = display->backend();
    DrawContext ctx(backend, nullptr);
    for (int i = 0; i < 3; ++i) {
        backend.BeginFrame();
        ui.Draw(ctx);
        backend.EndFrame();
    }
    for (auto _ : state) {
        backend.BeginFrame();
        ui.Draw(ctx);
        backend.EndFrame();
    }
    int drawn = 0;
    // Read after the loop, so this is the count of the final frame summed over the root canvases,
    // not a total over all iterations.
    for (Canvas* c : Canvas::RootCanvases(world)) drawn += c->drawnLastFrame();
    state.counters["elements"] = elements;
    state.counters["drawCalls"] = drawn;
}
// The function runs anew for each repetition, so the scene, display and warm-up are made again
// each time. Only the summary figures are printed.
BENCHMARK(BM_UiDraw200Elements1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_UiLayout200Elements(benchmark::State& state) {
    World world;
    UISystem ui(world);
    BuildCards(world);
    // Nothing changes between passes, so this is the cost of laying out an unchanged tree. No
    // display is needed.
    for (auto _ : state) ui.Layout();
}
BENCHMARK(BM_UiLayout200Elements)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// 200 coins of a burst drawn by a canvas (UIParticleRenderer) at 1080 x 1920 with the
// software compositor: spinning, so every coin is resampled every frame, the system
// stepped one frame between draws.
void BM_UiParticles200Draw1080x1920(benchmark::State& state) {
    World world;
    UISystem ui(world);
    UiSample::AddSprites();
    GameObject* root = world.CreateGameObject("Canvas");
    Transform& canvas = root->AddComponent<Canvas>()->rectTransform()->transform();
    RectTransform* burst = Node(world, canvas, "Burst", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* ps = burst->gameObject()->AddComponent<ParticleSystem>();
    // The coins come only from the Emit call below, which asks for exactly maxParticles.
    ps->playOnAwake = false;
    ps->maxParticles = 200;
    ps->shape = ParticleShape::Circle;
    ps->shapeRadius = 4.0f;  // particle units: 400 canvas units
    // A million seconds: at 1/60 s a step no coin expires during a run, so the load stays the
    // same.
    ps->startLifetime = RandomRange(1e6f);
    // With no speed the coins stay where they appeared and only turn.
    ps->startSpeed = RandomRange(0.0f);
    // At 100 canvas units to a particle unit, coins are 34 to 48 units across.
    ps->startSize = RandomRange(0.34f, 0.48f);
    ps->startRotation = RandomRange(0.0f, 360.0f);
    // Degrees a second, so a coin turns by at most 4 degrees per step, either way.
    ps->angularVelocity = RandomRange(-240.0f, 240.0f);
    ps->spriteName = "ui/sample/coin";
    burst->gameObject()->AddComponent<UIParticleRenderer>();
    world.Commit();
    ps->Emit(200);
    auto display = Display::CreateOffscreen(1080, 1920);
    RenderBackend& backend = display->backend();
    DrawContext ctx(backend, nullptr);
    for (auto _ : state) {
        // Inside the timed loop, so the figure includes the simulation step as well as the draw.
        ps->Step(1.0f / 60.0f);
        backend.BeginFrame();
        ui.Draw(ctx);
        backend.EndFrame();
    }
    state.counters["particles"] = ps->particleCount();
}
BENCHMARK(BM_UiParticles200Draw1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
