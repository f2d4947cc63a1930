// Particles drawn by a canvas: where each lands in pixels (particle units times
// unitsPerParticleUnit, through the object's transform), their rotation and colour, the
// canvas order and group fade, and the cameras leaving the system alone.
#include "platform/ui/UIParticleRenderer.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/LogCapture.h"
#include "platform/engine/SceneLoader.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"

using namespace Engine;
using UiTest::SolidSprite;
using UiTest::Stage;

namespace {

bool Near(Color c, Color want, float tolerance = 0.04f) {
    return std::fabs(c.r - want.r) < tolerance && std::fabs(c.g - want.g) < tolerance && std::fabs(c.b - want.b) < tolerance;
}

const Color kBlue{0, 0, 1, 1};
const Color kGreen{0, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};

// A particle that stays put for the whole test.
Particle Still(Vector2 at, float size, float rotation = 0.0f, Color color = Color::White()) {
    Particle p;
    p.position = {at.x, at.y, 0.0f};
    p.startSize = {size, size};
    p.rotation = rotation;
    p.startColor = color;
    p.startLifetime = p.remainingLifetime = 100.0f;
    return p;
}

// On a 1080 x 1920 screen (a canvas unit is a pixel): a blue panel over the whole middle,
// the burst's object at `at` (a canvas point from the centre) with the given turn and
// scale, and a green cover drawn after it in the lower-left corner.
struct BurstStage {
    Stage stage{1080, 1920, true};
    ParticleSystem* system = nullptr;
    UIParticleRenderer* renderer = nullptr;

    explicit BurstStage(Vector2 at = {}, float rotation = 0.0f, float scale = 1.0f) {
        SolidSprite("uitest/white", "#FFFFFF");
        stage.Box("Panel", nullptr, {0, 0}, {1000, 1800}, kBlue);
        RectTransform* rt = stage.Element("Burst", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {10, 10});
        rt->transform().localRotation(rotation);
        rt->transform().localScale({scale, scale, 1.0f});
        system = rt->gameObject()->AddComponent<ParticleSystem>();
        system->playOnAwake = false;
        system->spriteName = "uitest/white";
        renderer = rt->gameObject()->AddComponent<UIParticleRenderer>();
        stage.Box("Cover", nullptr, {-370, -580}, {340, 760}, kGreen);
        stage.world.Commit();
    }
    void Set(std::vector<Particle> ps) { system->SetParticles(ps, static_cast<int>(ps.size())); }
};

struct PlaceCase {
    const char* what;
    Vector2 objectAt;     // canvas units from the centre
    float objectRotation;
    float objectScale;
    float unitsPerParticleUnit;
    Vector2 particleAt;   // particle units
    float size;           // particle units
    Vector2 expectedAt;   // screen pixels from the centre (y up)
    float expectedHalf;   // half the square's side, pixels
};

const PlaceCase kPlaces[] = {
    {"100 canvas units a particle unit", {0, 300}, 0.0f, 1.0f, 100.0f, {2.0f, 1.0f}, 0.5f, {200, 400}, 25},
    {"50 canvas units a particle unit", {0, 300}, 0.0f, 1.0f, 50.0f, {2.0f, 1.0f}, 0.5f, {100, 350}, 12.5f},
    {"an object turned a quarter", {100, 300}, 90.0f, 1.0f, 100.0f, {2.0f, 0.0f}, 0.5f, {100, 500}, 25},
    {"an object at twice the scale", {-100, 300}, 0.0f, 2.0f, 100.0f, {1.0f, 1.0f}, 0.3f, {100, 500}, 30},
};

TEST(UIParticleRenderer, EachParticleIsItsSpriteAtItsPlaceAndSizeInParticleUnits) {
    for (const PlaceCase& c : kPlaces) {
        BurstStage b(c.objectAt, c.objectRotation, c.objectScale);
        b.renderer->unitsPerParticleUnit = c.unitsPerParticleUnit;
        b.Set({Still(c.particleAt, c.size)});
        b.stage.Draw();
        const Vector2 centre = b.stage.Center(c.expectedAt);
        const float in = c.expectedHalf - 4.0f, out = c.expectedHalf + 4.0f;
        for (Vector2 d : {Vector2{0, 0}, Vector2{in, in}, Vector2{-in, -in}, Vector2{in, -in}})
            EXPECT_TRUE(Near(b.stage.At(centre + d), kWhite)) << c.what << ": inside at " << d.x << ", " << d.y;
        for (Vector2 d : {Vector2{out, 0}, Vector2{-out, 0}, Vector2{0, out}, Vector2{0, -out}})
            EXPECT_TRUE(Near(b.stage.At(centre + d), kBlue)) << c.what << ": the panel just outside at " << d.x << ", " << d.y;
    }
}

TEST(UIParticleRenderer, ParticlesTurnTakeTheirColourAndDrawBetweenEarlierAndLaterSiblings) {
    BurstStage b({0, 200});
    // A 100-pixel square turned 45 degrees (a diamond), one tinted red, one white under
    // the later cover.
    b.Set({Still({0, 0}, 1.0f, 45.0f), Still({3, 0}, 0.5f, 0.0f, {1, 0, 0, 1}), Still({-2.7f, -7.0f}, 0.5f)});
    b.stage.Draw();
    const Vector2 diamond = b.stage.Center({0, 200});
    EXPECT_TRUE(Near(b.stage.At(diamond + Vector2{0, 62}), kWhite)) << "a tip of the diamond";
    EXPECT_TRUE(Near(b.stage.At(diamond + Vector2{42, 42}), kBlue)) << "where the unturned square's corner would be";
    EXPECT_TRUE(Near(b.stage.At(b.stage.Center({300, 200})), {1, 0, 0, 1})) << "its start colour";
    EXPECT_TRUE(Near(b.stage.At(b.stage.Center({-270, -500})), kGreen)) << "under the cover drawn after it";
}

TEST(UIParticleRenderer, CanvasGroupsAboveAndItsColourFadeTheParticles) {
    BurstStage b;
    b.Set({Still({0, 0}, 1.0f, 0.0f, {1, 0, 0, 1})});
    b.renderer->color = {1, 1, 1, 0.5f};
    GameObject* group = b.stage.Element("Group", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {10, 10})->gameObject();
    group->AddComponent<CanvasGroup>()->alpha = 0.5f;
    b.renderer->transform().SetParent(&group->transform(), false);
    b.stage.Draw();
    // A quarter of red over the blue panel.
    EXPECT_TRUE(Near(b.stage.At(b.stage.Center()), {0.25f, 0.0f, 0.75f, 1.0f}, 0.05f));
    group->GetComponent<CanvasGroup>()->alpha = 0.0f;
    b.stage.Draw();
    EXPECT_TRUE(Near(b.stage.At(b.stage.Center()), kBlue));
}

TEST(UIParticleRenderer, AWorldSimulatedSystemIsNotDrawnAndSaysSoOnce) {
    LogCapture log;
    BurstStage b;
    b.system->simulationSpace = SimulationSpace::World;
    b.Set({Still({0, 0}, 1.0f)});
    b.stage.Draw();
    b.stage.Draw();
    EXPECT_TRUE(Near(b.stage.At(b.stage.Center()), kBlue));
    int warnings = 0;
    for (const LogCapture::Line& line : log.Lines())
        warnings += line.text.find("only a Local one is drawn on a canvas") != std::string::npos ? 1 : 0;
    EXPECT_EQ(warnings, 1);
}

// Loaded from scene data with a camera looking at the canvas's world space (screen pixels
// around the screen's centre), where the particles' world positions lie.
TEST(UIParticleRenderer, FromDataItTakesNoPointersAndTheCamerasLeaveItsSystemToTheCanvas) {
    Stage stage(1080, 1920, true);
    ComponentRegistry registry;
    registry.AddCatalogue(Engine::ComponentCatalogue::Main());
    SceneLoader loader(registry, STICKDUO_ASSET_DIR);
    const char* scene = R"({ "objects": [
      { "name": "Camera", "position": [540, 960, -10], "components": [ { "Camera": { "orthographicSize": 960 } } ] },
      { "name": "Loose", "position": [540, 960], "components": [
          { "ParticleSystem": { "playOnAwake": false, "simulationSpace": "Local" } } ] },
      { "name": "UI", "components": [ { "Canvas": {} } ], "children": [
        { "name": "Panel", "components": [ { "RectTransform": { "sizeDelta": [600, 600] } }, { "Image": {} } ] },
        { "name": "Burst", "components": [
            { "RectTransform": {} },
            { "ParticleSystem": { "playOnAwake": false, "simulationSpace": "Local" } },
            { "UIParticleRenderer": { "unitsPerParticleUnit": 50, "color": "#FF000080" } } ] } ] } ] })";
    ASSERT_TRUE(stage.world.LoadSceneNow("Burst", 0, [&](World& w, std::string& error) {
        try {
            loader.BuildScene(w, nlohmann::json::parse(scene), "scenes/Burst.json");
            return true;
        } catch (const DataError& e) {
            error = e.what();
            return false;
        }
    }));
    stage.Frame();
    GameObject* burst = stage.world.FindByPath("/UI/Burst");
    ASSERT_NE(burst, nullptr);
    auto* renderer = burst->GetComponent<UIParticleRenderer>();
    auto* system = burst->GetComponent<ParticleSystem>();
    EXPECT_EQ(renderer->unitsPerParticleUnit, 50.0f);
    EXPECT_EQ(renderer->color.a, 128.0f / 255.0f);
    EXPECT_FALSE(renderer->raycastTarget);
    EXPECT_EQ(renderer->system(), system);
    system->Emit(5);
    EXPECT_EQ(stage.ui->Raycast(stage.Center())->gameObject()->name(), "Panel") << "the burst lets pointers through";

    Camera* camera = stage.world.FindByPath("/Camera")->GetComponent<Camera>();
    camera->SetPixelSize(1080, 1920);
    GameObject* loose = stage.world.FindByPath("/Loose");
    loose->GetComponent<ParticleSystem>()->Emit(5);
    auto drawnByCamera = [&](GameObject* go) {
        for (Drawable* d : stage.renderer->CollectForCamera(stage.world, *camera))
            if (d->gameObject() == go) return true;
        return false;
    };
    EXPECT_TRUE(drawnByCamera(loose)) << "a system of its own is the camera's";
    EXPECT_FALSE(drawnByCamera(burst));

    // Without its renderer the system goes back to the cameras.
    stage.world.Destroy(renderer);
    stage.Frame();
    EXPECT_TRUE(drawnByCamera(burst));
}

}  // namespace
