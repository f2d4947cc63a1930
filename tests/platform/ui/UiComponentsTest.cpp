// UI written as scene data: the registry's names, the shortcuts, references between
// UI objects, and the properties clips animate.

#include <gtest/gtest.h>

#include "UiStage.h"
#include "platform/anim/AnimationProperties.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/DataError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

using namespace Engine;

namespace {

// The scene that the loading and clip tests share. Their expected numbers follow from these values
// on the stage's default 1080 by 1920 screen, so changing a margin, size or cell here means
// redoing those sums. The toggles name their group by a path from the scene root, while A finds
// its check mark by a path relative to itself.
const char* kHome = R"({ "objects": [
  { "name": "Canvas", "components": [ { "Canvas": { "sortingOrder": 1 } } ], "children": [
    { "name": "Panel", "components": [
        { "RectTransform": { "stretch": [40, 100, 40, 200], "pivot": [0, 0] } },
        { "Image": { "color": "#20304080" } },
        { "CanvasGroup": { "alpha": 0.5 } } ] },
    { "name": "Play", "components": [
        { "RectTransform": { "anchor": [0.5, 0], "pivot": [0.5, 0], "anchoredPosition": [0, 260], "sizeDelta": [620, 200] } },
        { "Image": { "type": "Sliced" } },
        { "Button": { "pressedColor": "#C0C0C0" } } ],
      "children": [ { "name": "Label", "components": [
        { "RectTransform": { "stretch": true } },
        { "Text": { "text": "PLAY", "fontSize": 84, "bold": true, "alignment": "MiddleCenter", "color": "#FFFFFF" } } ] } ] },
    { "name": "Tabs", "components": [
        { "RectTransform": { "anchor": [0.5, 1], "pivot": [0.5, 1], "sizeDelta": [660, 200] } },
        { "ToggleGroup": {} },
        { "GridLayoutGroup": { "cellSize": [200, 200], "spacing": [30, 0], "constraint": "FixedColumnCount", "constraintCount": 3 } } ],
      "children": [
        { "name": "A", "components": [ { "RectTransform": {} }, { "Image": {} },
            { "Toggle": { "group": "/Canvas/Tabs", "isOn": true, "graphic": "./Check" } } ],
          "children": [ { "name": "Check", "components": [ { "RectTransform": {} }, { "Image": { "raycastTarget": false } } ] } ] },
        { "name": "B", "components": [ { "RectTransform": {} }, { "Image": {} }, { "Toggle": { "group": "/Canvas/Tabs" } } ] },
        { "name": "Bar", "components": [ { "RectTransform": {} },
            { "Image": { "type": "Filled", "fillMethod": "Horizontal", "fillAmount": 0.4, "greyscale": true } } ] } ] }
  ] } ] })";

struct LoadedHome {
    UiTest::Stage stage;
    ComponentRegistry registry;
    // Members are built in the order they are declared, so the registry has to stay above the
    // loader that takes it.
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
    std::string error;

    // Builds the given scene text and keeps a failure's message in error instead of failing the
    // test here, so one fixture serves both good scenes and deliberately broken ones. A test that
    // goes on to use the objects first asserts that error is empty.
    explicit LoadedHome(const std::string& text = kHome) {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        stage.world.LoadSceneNow("Home", 0, [&](World& w, std::string& err) {
            try {
                // The last two arguments make the parser throw on bad syntax and skip comments. A
                // syntax error is nlohmann's own exception type, so the DataError handler covers
                // only text that parses but does not fit.
                loader.BuildScene(w, nlohmann::json::parse(text, nullptr, true, true), "scenes/Home.json");
                return true;
            } catch (const DataError& e) {
                err = e.what();
                return false;
            }
        }, &error);
        stage.Frame();
    }
    template <typename T>
    T* At(const std::string& path) {
        GameObject* go = stage.world.FindByPath(path, true);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

TEST(UiComponents, AHomeScreenWrittenAsDataWorks) {
    LoadedHome home;
    ASSERT_TRUE(home.error.empty()) << home.error;
    Vector3 c[4];
    home.At<RectTransform>("/Canvas/Panel")->GetWorldCorners(c);
    // The stretch margins run left, bottom, right, top: the far corner c[2] is 1080 - 40 = 1040
    // across and 1920 - 200 = 1720 up.
    EXPECT_NEAR(c[0].x, 40, 0.01f);
    EXPECT_NEAR(c[0].y, 100, 0.01f);
    EXPECT_NEAR(c[2].x, 1040, 0.01f);
    EXPECT_NEAR(c[2].y, 1720, 0.01f);
    EXPECT_EQ(home.At<CanvasGroup>("/Canvas/Panel")->alpha, 0.5f);
    EXPECT_EQ(home.At<UIImage>("/Canvas/Play")->type, ImageType::Sliced);
    EXPECT_EQ(home.At<Text>("/Canvas/Play/Label")->alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(home.At<RectTransform>("/Canvas/Play/Label")->size(), (Vector2{620, 200}));

    int clicks = 0;
    home.At<Button>("/Canvas/Play")->AddListener([&] { ++clicks; });
    // The button was only just shown, so the click has to wait out its tap guard. The tabs clicked
    // further down came with the same scene and need no second wait.
    home.stage.PastTapGuard();
    std::string error;
    EXPECT_TRUE(home.stage.ui->Click("/Canvas/Play", error)) << error;
    EXPECT_EQ(clicks, 1);

    // The grid placed the tabs; the group and the check mark came from paths.
    home.At<RectTransform>("/Canvas/Tabs/B")->GetWorldCorners(c);
    // Tabs is 660 wide around 540, so its left edge is at 210; one cell of 200 and a gap of 30 put
    // the second column at 440. Three cells and two gaps fill the 660 exactly.
    EXPECT_NEAR(c[0].x, 540 - 330 + 230, 0.01f);
    EXPECT_NEAR(c[2].y, 1920, 0.01f);
    auto* a = home.At<Toggle>("/Canvas/Tabs/A");
    auto* b = home.At<Toggle>("/Canvas/Tabs/B");
    EXPECT_TRUE(a->isOn());
    EXPECT_EQ(a->graphic.Get(), home.At<UIImage>("/Canvas/Tabs/A/Check"));
    EXPECT_TRUE(home.stage.ui->Click("/Canvas/Tabs/B", error)) << error;
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    // The mark is hidden through the alpha of its renderer colour; its object can still be found
    // at its path.
    EXPECT_EQ(home.At<UIImage>("/Canvas/Tabs/A/Check")->canvasRendererColor().a, 0.0f);
    auto* bar = home.At<UIImage>("/Canvas/Tabs/Bar");
    EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.4f);
    EXPECT_TRUE(bar->greyscale);
}

// Each scene has one bad field, and the message must lead whoever wrote the data to it. The first
// uses an unknown image type and must also be told a known one; the second gives two stretch
// margins where the home scene gives four.
TEST(UiComponents, BrokenUiDataNamesTheField) {
    LoadedHome bad(R"({ "objects": [ { "name": "Canvas", "components": [ { "Canvas": {} } ], "children": [
        { "name": "Bar", "components": [ { "RectTransform": {} }, { "Image": { "type": "Stretched" } } ] } ] } ] })");
    EXPECT_NE(bad.error.find("type"), std::string::npos) << bad.error;
    EXPECT_NE(bad.error.find("Sliced"), std::string::npos) << "the known values are listed: " << bad.error;
    LoadedHome margins(R"({ "objects": [ { "name": "Canvas", "components": [ { "Canvas": {} } ], "children": [
        { "name": "Bar", "components": [ { "RectTransform": { "stretch": [1, 2] } } ] } ] } ] })");
    EXPECT_NE(margins.error.find("stretch"), std::string::npos) << margins.error;
}

TEST(UiComponents, ClipsCanAnimateUiProperties) {
    LoadedHome home;
    ASSERT_TRUE(home.error.empty()) << home.error;
    GameObject* play = home.stage.world.FindByPath("/Canvas/Play");
    GameObject* panel = home.stage.world.FindByPath("/Canvas/Panel");
    GameObject* label = home.stage.world.FindByPath("/Canvas/Play/Label");
    struct Case {
        const char* name;
        GameObject* object;
        float value;
    } cases[] = {
        {"RectTransform.anchoredPosition.x", play, 120.0f},
        {"RectTransform.anchoredPosition.y", play, 300.0f},
        {"Image.color.a", play, 0.25f},
        {"CanvasGroup.alpha", panel, 0.75f},
        {"Text.color.a", label, 0.5f},
    };
    // Has none of the animated components, so reading a property from it must give 0 rather than
    // fail.
    GameObject* plain = home.stage.world.CreateGameObject("Plain");
    for (const Case& c : cases) {
        const AnimationProperties::Accessor* p = AnimationProperties::Find(c.name);
        ASSERT_NE(p, nullptr) << c.name;
        p->set(c.object, c.value);
        EXPECT_FLOAT_EQ(p->get(c.object), c.value) << c.name;
        EXPECT_EQ(p->get(plain), 0.0f) << c.name << " on an object without the component";
    }
    // Separate accessors wrote x and y, so this also shows that setting y kept x. The anchor is
    // the middle of the bottom edge, (540, 0), and no frame runs between the writes and this read.
    Vector3 pos = play->transform().position();
    EXPECT_NEAR(pos.x, 540 + 120, 0.01f);
    EXPECT_NEAR(pos.y, 300, 0.01f);
}

}  // namespace
