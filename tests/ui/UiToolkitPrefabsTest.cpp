// The shipped toolkit prefabs (UISliderToggle, UIButton) on a pause-menu-like panel:
// they load, draw as they promise and work. With STICKDUO_SCREENSHOT_DIR set, the
// 1080 x 1920 frame is kept there as uikit.png.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiStage.h"
#include "ui/CustomToggleSlider.h"
#include "ui/JustButton.h"
#include "ui/SimpleTMPButton.h"

using namespace Engine;
using Utilities::Components::CustomToggleSlider;
using Utilities::Components::JustButton;
using Utilities::Components::SimpleTMPButton;

namespace {

// Loads the slider and button prefabs into a small menu and checks them both by component state
// and by the colours actually drawn. MenuStage builds the scene and renders it once; the tests
// then sample pixels through At, which reads the last drawn picture. After a change of state a
// test must therefore run Frame and Draw again before sampling. Drawn colours are compared within
// 0.02 per channel, and alpha is not compared. The last test saves the picture as a PNG.
void ExpectNear(Color drawn, Color want, const char* what) {
    EXPECT_NEAR(drawn.r, want.r, 0.02f) << what << ": " << drawn.ToHex() << " for " << want.ToHex();
    EXPECT_NEAR(drawn.g, want.g, 0.02f) << what << ": " << drawn.ToHex() << " for " << want.ToHex();
    EXPECT_NEAR(drawn.b, want.b, 0.02f) << what << ": " << drawn.ToHex() << " for " << want.ToHex();
}
// Strong blue, clearly above red; the navy panel, with blue at 0.38, does not pass.
bool Blue(Color c) { return c.b > 0.85f && c.b > c.r + 0.4f; }
// Neighbouring channels must lie within 0.03 of each other. The panel's 0.16 and 0.23 differ by
// 0.07, so a sample that missed the button fails. Black and white would pass, so the caller also
// limits the brightness.
bool Grey(Color c) { return std::fabs(c.r - c.g) < 0.03f && std::fabs(c.g - c.b) < 0.03f; }

struct MenuStage {
    UiTest::Stage stage{1080, 1920, true};
    ComponentRegistry registry;
    // Held by pointer so that it can be created in the constructor body, after the catalogue has
    // been added to the registry.
    std::unique_ptr<SceneLoader> loader;
    CustomToggleSlider* sound = nullptr;
    CustomToggleSlider* music = nullptr;
    SimpleTMPButton* resume = nullptr;
    SimpleTMPButton* home = nullptr;

    // Music is switched off and the labels are set before the commit, while Home is disabled after
    // it. The closing Frame and Draw give each test a finished picture to sample from the start.
    MenuStage() {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        loader = std::make_unique<SceneLoader>(registry, STICKDUO_ASSET_DIR);
        // The level dimmed behind a navy panel, as the pause menu shows it.
        UIImage* dim = stage.Box("Dim", nullptr, {0, 0}, {0, 0}, {0.05f, 0.08f, 0.16f, 1});
        dim->gameObject()->GetComponent<RectTransform>()->Stretch();
        // The dimmer covers the whole screen but is scenery, so it is kept from taking pointer
        // input.
        dim->raycastTarget = false;
        GameObject* panel = stage.Box("Panel", nullptr, {0, 0}, {860, 1100}, {0.16f, 0.23f, 0.38f, 1})->gameObject();
        Caption(panel, "Title", "PAUSED", {0, 420}, 84);
        Caption(panel, "Sound Caption", "Sound", {-170, 220}, 56);
        Caption(panel, "Music Caption", "Music", {-170, 70}, 56);
        sound = Place("Sound", "UISliderToggle", panel, {220, 220})->GetComponent<CustomToggleSlider>();
        music = Place("Music", "UISliderToggle", panel, {220, 70})->GetComponent<CustomToggleSlider>();
        // Music is turned off so that the two sliders show both states at once; Sound keeps the
        // state its prefab gives it.
        music->SetIsOnWithoutNotify(false);
        resume = Place("Resume", "UIButton", panel, {0, -160})->GetComponent<SimpleTMPButton>();
        home = Place("Home", "UIButton", panel, {0, -360})->GetComponent<SimpleTMPButton>();
        resume->labelTMP()->text = "RESUME";
        home->labelTMP()->text = "HOME";
        stage.world.Commit();
        home->SetEnable(false);
        stage.Frame();
        stage.Draw();
    }
    void Caption(GameObject* parent, const std::string& name, const std::string& text, Vector2 at, float size) {
        auto* t = stage.Element(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, at, {400, 100})->gameObject()->AddComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->bold = true;
        t->alignment = TextAnchor::MiddleCenter;
        t->color = {0.93f, 0.95f, 1.0f, 1};
        t->raycastTarget = false;
    }
    // The instance is renamed because the tests click by path, such as /Canvas/Panel/Music, and
    // two instances of one prefab need different names there.
    GameObject* Place(const std::string& name, const std::string& prefab, GameObject* parent, Vector2 at) {
        GameObject* go = loader->InstantiatePrefab(stage.world, prefab, &parent->transform());
        go->name(name);
        go->GetComponent<RectTransform>()->anchoredPosition(at);
        return go;
    }
    // The drawn colour at the centre of an element, and at a fraction across it.
    Color At(GameObject* go, Vector2 fraction = {0.5f, 0.5f}) {
        Vector3 c[4];
        go->GetComponent<RectTransform>()->GetWorldCorners(c);
        // Corner 0 is the bottom-left and corner 2 the top-right, so fractions run rightwards and
        // upwards: {0.1, 0.6} is a tenth of the width from the left and six tenths of the height
        // from the bottom.
        return stage.At({c[0].x + (c[2].x - c[0].x) * fraction.x, c[0].y + (c[2].y - c[0].y) * fraction.y});
    }
    GameObject* Knob(CustomToggleSlider* s) { return s->toggleTransform->gameObject(); }
};

// Sound covers the on state and Music the off state; Music is then clicked, to follow one slider
// through the change.
TEST(UiToolkitPrefabs, SliderToggleShowsItsStateAndSwitchesOnClick) {
    MenuStage m;
    EXPECT_TRUE(m.sound->isOn());
    EXPECT_EQ(m.sound->toggleTransform->anchoredPosition(), m.sound->onPosition);
    ExpectNear(m.At(m.Knob(m.sound)), m.sound->onColor, "the on knob");
    EXPECT_TRUE(m.sound->onObject->activeSelf());
    EXPECT_FALSE(m.sound->offObject->activeSelf());

    EXPECT_FALSE(m.music->isOn());
    EXPECT_EQ(m.music->toggleTransform->anchoredPosition(), m.music->offPosition);
    ExpectNear(m.At(m.Knob(m.music)), m.music->offColor, "the off knob");
    // Between the knob and the label the track is the light pill, not the panel.
    Color track = m.At(m.music->gameObject(), {0.5f, 0.5f});
    // The panel's red is 0.16, so this fails if the track is not drawn over it.
    EXPECT_GT(track.r, 0.85f) << track.ToHex();

    std::string error;
    ASSERT_TRUE(m.stage.ui->Click("/Canvas/Panel/Music", error)) << error;
    EXPECT_TRUE(m.music->isOn());
    // The state has already changed with the click, but the knob's position and colour are checked
    // after this one frame and a new picture.
    m.stage.Frame();
    m.stage.Draw();
    EXPECT_EQ(m.music->toggleTransform->anchoredPosition(), m.music->onPosition);
    ExpectNear(m.At(m.Knob(m.music)), m.music->onColor, "the knob switched on");
    EXPECT_TRUE(m.music->onObject->activeSelf());
}

TEST(UiToolkitPrefabs, ButtonIsBlueWithItsLabelAndGreyWhenDisabled) {
    MenuStage m;
    EXPECT_EQ(m.resume->labelTMP()->gameObject()->name(), "Label");
    EXPECT_EQ(m.resume->mPivotForFX, JustButton::PivotForScale::Bot);
    // Sampled near the left edge instead of the centre, to keep clear of the label's letters.
    Color face = m.At(m.resume->gameObject(), {0.1f, 0.6f});
    EXPECT_TRUE(Blue(face)) << face.ToHex();
    Color grey = m.At(m.home->gameObject(), {0.1f, 0.6f});
    // The brightness range rules out a face that is nearly black or nearly white, which Grey alone
    // would accept.
    EXPECT_TRUE(Grey(grey) && grey.r > 0.3f && grey.r < 0.7f) << grey.ToHex();
    EXPECT_EQ(m.home->labelTMP()->color, m.home->mFontColorInactive);

    // Placed by its centre, it is still there after re-pivoting to its bottom edge.
    Vector3 c[4];
    m.resume->GetComponent<RectTransform>()->GetWorldCorners(c);
    // With the pivot moved to the bottom edge and the position left as it was, the button would
    // sit half its height too high; the middle of its corners shows that the move was made up for.
    EXPECT_NEAR((c[0].y + c[2].y) * 0.5f, m.stage.Center({0, -160}).y, 0.01f);

    int clicks = 0;
    m.resume->AddListener([&clicks] { ++clicks; });
    // Adding 100 keeps the two listeners apart in one counter: a total of 1 means Resume fired
    // once and Home not at all, while 101 would mean both fired.
    m.home->AddListener([&clicks] { clicks += 100; });
    m.stage.PastTapGuard();
    std::string error;
    EXPECT_TRUE(m.stage.ui->Click("/Canvas/Panel/Resume", error)) << error;
    // A click on the disabled button has to be reported as failed, besides leaving the counter
    // alone.
    EXPECT_FALSE(m.stage.ui->Click("/Canvas/Panel/Home", error));
    EXPECT_EQ(clicks, 1);
}

// Checks only that the frame can be saved and read back; the look of the pressed button is left to
// whoever opens the picture.
TEST(UiToolkitPrefabs, PauseMenuFrame) {
    MenuStage m;
    // Held down, to show the pressed look in the picture.
    m.stage.Down(m.stage.Center({0, -160}));
    m.stage.Frame();
    m.stage.Draw();
    const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
    // An empty variable counts as unset, and the picture then goes to a folder of the test's own
    // under the temporary directory.
    std::filesystem::path out = dir && *dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path() / "stickduo-uikit";
    std::string error;
    ASSERT_TRUE(m.stage.renderer->SaveScreenshot(out / "uikit.png", &error)) << error;
    // Reading the file back shows that a decodable PNG was written, with the stage's width of
    // 1080.
    auto back = Image::LoadPng(out / "uikit.png");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 1080);
    // Deletes the whole folder, so it must run only for the test's own one; a folder named by the
    // variable is kept with its contents.
    if (!(dir && *dir)) std::filesystem::remove_all(out);
}

}  // namespace
