// The shipped touch controls (assets/prefabs/KitHUDControls.json) driven by fingers, keys
// and pads as a phone and a desktop would: pads set the horizontal movement and let go
// of it, fingers work together, the pressed-first-time event fires once whatever pressed
// first, the set hides for the keyboard and comes back on touch. With
// STICKDUO_SCREENSHOT_DIR set, a 1080 x 1920 frame of the controls is kept there as
// kit-hud-controls.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/SceneLoader.h"
#include "platform/input/InputTestSupport.h"
#include "platform/kit/gui/GUIManager.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/kit/gui/TouchJoystick.h"
#include "platform/kit/managers/KitLevelStage.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

using namespace Engine;

namespace {

constexpr float kW = 1080.0f;
constexpr float kH = 1920.0f;

class TouchControls : public ::testing::Test {
protected:
    void SetUp() override {
        registry.AddCatalogue(Engine::ComponentCatalogue::Main());
        hud = loader.InstantiatePrefab(*stage.world, "KitHUDControls");
        ASSERT_NE(hud, nullptr);
        gui = hud->GetComponent<GUIManager>();
        input = stage.MakeInputManager();
        stage.world->Commit();
        stage.Frame();
    }
    GameObject* At(const std::string& path) { return hud->transform().Find(path)->gameObject(); }
    // The control's rectangle in screen pixels (y up).
    RectF Rect(const std::string& path) {
        Vector3 c[4];
        At(path)->GetComponent<RectTransform>()->GetWorldCorners(c);
        return {c[0].x, c[0].y, c[2].x, c[2].y};
    }
    Vector2 Center(const std::string& path) { return Rect(path).center(); }
    // Fingers in the window's 0..1 coordinates from the top-left, as SDL reports them.
    void Finger(Uint32 type, SDL_FingerID id, Vector2 screen) {
        stage.input.HandleEvent(InputTest::Finger(type, id, screen.x / kW, (kH - screen.y) / kH));
    }
    void Down(SDL_FingerID id, const std::string& path) { Finger(SDL_FINGERDOWN, id, Center(path)); }
    void Up(SDL_FingerID id, const std::string& path) { Finger(SDL_FINGERUP, id, Center(path)); }
    void Key(SDL_Scancode key, bool down) { stage.input.HandleEvent(InputTest::Key(key, down)); }
    // Input reaches the touch controls in one frame and the InputManager's reading by the next.
    void Settle() {
        stage.Frame();
        stage.Frame();
    }
    bool Shown(const std::string& group) { return At(group)->activeInHierarchy(); }

    KitLevelTest::Stage stage;
    ComponentRegistry registry;
    SceneLoader loader{registry, STICKDUO_ASSET_DIR};
    GameObject* hud = nullptr;
    GUIManager* gui = nullptr;
    InputManager* input = nullptr;
};

TEST_F(TouchControls, PadsSetTheHorizontalAndLetGoToZero) {
    EXPECT_EQ(input->horizontal(), 0.0f);
    Down(1, "Arrows/Left");
    Settle();
    EXPECT_EQ(input->horizontal(), -1.0f);
    Up(1, "Arrows/Left");
    Settle();
    EXPECT_EQ(input->horizontal(), 0.0f);

    // A finger sliding from one pad to the other turns round without lifting.
    Down(1, "Arrows/Left");
    Settle();
    Finger(SDL_FINGERMOTION, 1, Center("Arrows/Right"));
    Settle();
    EXPECT_EQ(input->horizontal(), 1.0f);
    Finger(SDL_FINGERMOTION, 1, {kW * 0.5f, kH * 0.5f});  // off every pad
    Settle();
    EXPECT_EQ(input->horizontal(), 0.0f);
    Finger(SDL_FINGERUP, 1, {kW * 0.5f, kH * 0.5f});

    // Two pads held: the one touched last wins until it is let go.
    Down(1, "Arrows/Left");
    Settle();
    Down(2, "Arrows/Right");
    Settle();
    EXPECT_EQ(input->horizontal(), 1.0f);
    Up(2, "Arrows/Right");
    Settle();
    EXPECT_EQ(input->horizontal(), -1.0f);
    Up(1, "Arrows/Left");
    Settle();
    EXPECT_EQ(input->horizontal(), 0.0f);
}

TEST_F(TouchControls, APadHeldWhileAnotherFingerTapsJump) {
    Down(1, "Arrows/Right");
    Settle();
    Down(2, "Buttons/Jump");
    stage.Frame();
    EXPECT_TRUE(input->Button("Jump").down);
    EXPECT_EQ(input->horizontal(), 1.0f);
    Up(2, "Buttons/Jump");
    stage.Frame();
    stage.Frame();
    EXPECT_FALSE(input->Button("Jump").held);
    EXPECT_EQ(input->horizontal(), 1.0f) << "the pad's finger is still down";

    // Two fingers on jump: it lets go with the last one.
    Down(2, "Buttons/Jump");
    Down(3, "Buttons/Jump");
    stage.Frame();
    Up(2, "Buttons/Jump");
    Settle();
    EXPECT_TRUE(input->Button("Jump").held);
    Up(3, "Buttons/Jump");
    Settle();
    EXPECT_FALSE(input->Button("Jump").held);
}

TEST_F(TouchControls, PressedFirstTimeFiresOnceFromATouch) {
    int jump = 0, swap = 0;
    auto* jumpButton = At("Buttons/Jump")->GetComponent<TouchButton>();
    jumpButton->onPressedFirstTime.push_back([&] { ++jump; });
    At("Buttons/Swap")->GetComponent<TouchButton>()->onPressedFirstTime.push_back([&] { ++swap; });
    for (int i = 0; i < 3; ++i) {
        Down(1, "Buttons/Jump");
        stage.Frame();
        Up(1, "Buttons/Jump");
        stage.Frame();
    }
    EXPECT_EQ(jump, 1);
    EXPECT_EQ(swap, 0);
    Key(SDL_SCANCODE_SPACE, true);  // a key press later is not a first press
    Settle();
    EXPECT_EQ(jump, 1);
}

TEST_F(TouchControls, PressedFirstTimeFiresOnceFromAKeyEvenWhileHidden) {
    int jump = 0, swap = 0;
    At("Buttons/Jump")->GetComponent<TouchButton>()->onPressedFirstTime.push_back([&] { ++jump; });
    At("Buttons/Swap")->GetComponent<TouchButton>()->onPressedFirstTime.push_back([&] { ++swap; });
    for (int i = 0; i < 3; ++i) {
        Key(SDL_SCANCODE_SPACE, true);
        Settle();
        Key(SDL_SCANCODE_SPACE, false);
        Settle();
    }
    EXPECT_FALSE(Shown("Buttons")) << "the keyboard hid the controls";
    EXPECT_EQ(jump, 1);
    EXPECT_EQ(swap, 0);
    stage.input.HandleEvent(InputTest::PadButton(7, SDL_CONTROLLER_BUTTON_X, true));  // swap from a gamepad
    Settle();
    EXPECT_EQ(swap, 1);
    // Back on touch, a tap is not a first press either.
    Down(1, "Buttons/Jump");
    Settle();
    Up(1, "Buttons/Jump");
    Settle();
    EXPECT_TRUE(Shown("Buttons"));
    EXPECT_EQ(jump, 1);
}

TEST_F(TouchControls, HiddenForTheKeyboardAndGamepadShownAgainOnTouch) {
    ASSERT_TRUE(Shown("Arrows"));
    ASSERT_TRUE(Shown("Buttons"));
    EXPECT_FALSE(Shown("Joystick")) << "arrows by default";

    // A pad and jump held by fingers let go when the set hides.
    Down(1, "Arrows/Left");
    Down(2, "Buttons/Jump");
    Settle();
    ASSERT_EQ(input->horizontal(), -1.0f);
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_A, false);
    Settle();
    EXPECT_FALSE(Shown("Arrows"));
    EXPECT_FALSE(Shown("Buttons"));
    EXPECT_TRUE(gui->hiddenForKeyboard());
    EXPECT_EQ(input->horizontal(), 0.0f);
    EXPECT_FALSE(input->Button("Jump").held);
    Finger(SDL_FINGERUP, 1, {0, 0});
    Finger(SDL_FINGERUP, 2, {0, 0});
    Settle();

    // A mouse press on the window is a finger: it brings them back, as a finger does.
    stage.input.HandleEvent(InputTest::MouseButton(true, 540, 960));
    stage.input.HandleEvent(InputTest::MouseButton(false, 540, 960));
    Settle();
    EXPECT_TRUE(Shown("Buttons"));
    Key(SDL_SCANCODE_A, true);
    Key(SDL_SCANCODE_A, false);
    Settle();
    ASSERT_FALSE(Shown("Buttons"));
    Finger(SDL_FINGERDOWN, 3, {kW * 0.5f, kH * 0.5f});
    Settle();
    EXPECT_TRUE(Shown("Arrows"));
    EXPECT_TRUE(Shown("Buttons"));
    Finger(SDL_FINGERUP, 3, {kW * 0.5f, kH * 0.5f});

    stage.input.HandleEvent(InputTest::PadButton(7, SDL_CONTROLLER_BUTTON_A, true));
    Settle();
    EXPECT_FALSE(Shown("Buttons")) << "a gamepad hides them too";

    gui->hideControlsWithKeyboard = false;
    Settle();
    EXPECT_TRUE(Shown("Buttons"));
    Key(SDL_SCANCODE_SPACE, true);
    Settle();
    EXPECT_TRUE(Shown("Buttons"));

    // Controls switched off stay off on touch; the joystick replaces the arrows.
    gui->SetMobileControlsActive(false);
    Finger(SDL_FINGERDOWN, 4, {kW * 0.5f, kH * 0.5f});
    Settle();
    EXPECT_FALSE(Shown("Buttons"));
    gui->SetMobileControlsActive(true, MovementControls::Joystick);
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_FALSE(Shown("Arrows"));

    // The game hides a group itself (a won level): it stays hidden until what should
    // show changes.
    At("Buttons")->SetActive(false);
    Settle();
    EXPECT_FALSE(Shown("Buttons"));
    EXPECT_TRUE(Shown("Joystick"));
}

// Each input, from the controls shown and from them hidden: whether they show after it.
// Only what plays the game counts: a key bound to nothing (F11, a volume key, a modifier
// alone) leaves them as they were, as does a stick resting in its dead zone.
TEST_F(TouchControls, VisibilityFollowsTheDeviceThatPlayedLast) {
    enum class After { Shown, Hidden, Unchanged };
    struct Case {
        const char* what;
        std::function<void()> use;
        After after;
    };
    auto key = [this](SDL_Scancode k) {
        return [this, k] {
            Key(k, true);
            Key(k, false);
        };
    };
    const Case cases[] = {
        {"Right arrow", key(SDL_SCANCODE_RIGHT), After::Hidden},
        {"D", key(SDL_SCANCODE_D), After::Hidden},
        {"W", key(SDL_SCANCODE_W), After::Hidden},
        {"Space", key(SDL_SCANCODE_SPACE), After::Hidden},
        {"Tab", key(SDL_SCANCODE_TAB), After::Hidden},
        {"C", key(SDL_SCANCODE_C), After::Hidden},
        {"Escape", key(SDL_SCANCODE_ESCAPE), After::Hidden},
        {"F11", key(SDL_SCANCODE_F11), After::Unchanged},
        {"volume up", key(SDL_SCANCODE_VOLUMEUP), After::Unchanged},
        {"left shift", key(SDL_SCANCODE_LSHIFT), After::Unchanged},
        {"left ctrl", key(SDL_SCANCODE_LCTRL), After::Unchanged},
        {"mouse press",
         [this] {
             stage.input.HandleEvent(InputTest::MouseButton(true, 540, 960));
             stage.input.HandleEvent(InputTest::MouseButton(false, 540, 960));
         },
         After::Shown},
        {"mouse moved", [this] { stage.input.HandleEvent(InputTest::MouseMove(300, 300)); },
         After::Unchanged},
        {"finger",
         [this] {
             Finger(SDL_FINGERDOWN, 9, {kW * 0.5f, kH * 0.5f});
             Finger(SDL_FINGERUP, 9, {kW * 0.5f, kH * 0.5f});
         },
         After::Shown},
        {"pad button",
         [this] {
             stage.input.HandleEvent(InputTest::PadButton(7, SDL_CONTROLLER_BUTTON_A, true));
             stage.input.HandleEvent(InputTest::PadButton(7, SDL_CONTROLLER_BUTTON_A, false));
         },
         After::Hidden},
        {"pad stick pushed",
         [this] {
             stage.input.HandleEvent(InputTest::PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.9f));
             stage.input.HandleEvent(InputTest::PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.0f));
         },
         After::Hidden},
        {"pad stick in its dead zone",
         [this] { stage.input.HandleEvent(InputTest::PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 0.1f)); },
         After::Unchanged},
    };
    auto hideFor = [&] {
        Key(SDL_SCANCODE_LEFT, true);
        Key(SDL_SCANCODE_LEFT, false);
        Settle();
    };
    auto showFor = [&] {
        Finger(SDL_FINGERDOWN, 8, {kW * 0.5f, kH * 0.5f});
        Finger(SDL_FINGERUP, 8, {kW * 0.5f, kH * 0.5f});
        Settle();
    };
    for (const Case& c : cases)
        for (const bool shownBefore : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (shownBefore ? ", from shown" : ", from hidden"));
            if (shownBefore) showFor();
            else hideFor();
            ASSERT_EQ(Shown("Buttons"), shownBefore);
            c.use();
            Settle();
            const bool expected = c.after == After::Unchanged ? shownBefore : c.after == After::Shown;
            EXPECT_EQ(Shown("Buttons"), expected);
            EXPECT_EQ(Shown("Arrows"), expected);
            EXPECT_EQ(gui->hiddenForKeyboard(), !expected);
            if (!expected)
                EXPECT_EQ(gui->promptDevice(), c.after == After::Unchanged ? InputDevice::Keyboard
                                               : std::string(c.what).starts_with("pad") ? InputDevice::Gamepad
                                                                                        : InputDevice::Keyboard);
            else
                EXPECT_EQ(gui->promptDevice(), InputDevice::Touch);
        }
}

TEST_F(TouchControls, JoystickDragsTheKnobWithinItsRadius) {
    gui->SetMobileControlsActive(true, MovementControls::Joystick);
    Settle();
    auto* stick = At("Joystick/Base")->GetComponent<TouchJoystick>();
    auto* knob = At("Joystick/Base/Knob")->GetComponent<RectTransform>();
    const Vector2 c = Center("Joystick/Base");
    struct Case {
        float dx, dy, expect;
    };
    // Canvas units equal pixels at the reference size; dead zone 0.15.
    const float half = stick->radius * 0.5f;
    const Case cases[] = {{300, 0, 1.0f}, {-300, 40, -0.99f}, {half, 0, (0.5f - 0.15f) / 0.85f}, {10, 80, 0.0f}};
    Finger(SDL_FINGERDOWN, 1, c);
    stage.Frame();
    for (const Case& k : cases) {
        Finger(SDL_FINGERMOTION, 1, {c.x + k.dx, c.y + k.dy});
        Settle();
        EXPECT_NEAR(input->horizontal(), k.expect, 0.02f) << k.dx << ", " << k.dy;
        EXPECT_LE(knob->anchoredPosition().Magnitude(), stick->radius + 0.01f);
    }
    Finger(SDL_FINGERUP, 1, c);
    Settle();
    EXPECT_EQ(input->horizontal(), 0.0f);
    EXPECT_EQ(knob->anchoredPosition(), (Vector2{0, 0}));
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchControls, PauseButtonRaisesTogglePause) {
    KitLevelTest::EventLog log;
    // The HUD's pause button is a button: it takes taps 0.3 s after it shows.
    for (double t = 0; t < Engine::Selectable::kTapGuardSeconds; t += 1.0 / 60.0) stage.Frame();
    std::string error;
    ASSERT_TRUE(stage.ui->Click("/KitHUDControls/Buttons/Pause", error)) << error;
    EXPECT_EQ(log.Count(EngineEventType::TogglePause), 1);
}

TEST_F(TouchControls, LargeHitAreasSwapWellAwayFromJump) {
    const std::vector<std::string> buttons = {"Buttons/Jump", "Buttons/Swap", "Buttons/Camera", "Buttons/Pause"};
    const std::pair<MovementControls, std::vector<std::string>> modes[] = {
        {MovementControls::Arrows, {"Arrows/Left", "Arrows/Right"}},
        {MovementControls::Joystick, {"Joystick/Base"}},
    };
    // The reference phone, a tall phone and a tablet-like screen.
    const std::pair<int, int> screens[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (const auto& [mode, movement] : modes) {
        gui->SetMobileControlsActive(true, mode);
        std::vector<std::string> controls = movement;
        controls.insert(controls.end(), buttons.begin(), buttons.end());
        for (auto [w, h] : screens) {
            stage.ui->screenSize(w, h);
            stage.ui->Layout();
            const float scale = hud->transform().localScale().x;  // screen pixels per canvas unit
            std::vector<RectF> rects;
            for (const std::string& path : controls) {
                RectF r = Rect(path);
                EXPECT_GE(r.width() / scale, 180.0f - 0.01f) << path;
                EXPECT_GE(r.height() / scale, 180.0f - 0.01f) << path;
                EXPECT_TRUE(r.xMin >= 0.0f && r.xMax <= static_cast<float>(w) && r.yMin >= 0.0f && r.yMax <= static_cast<float>(h))
                    << path << " is on a " << w << "x" << h << " screen";
                for (size_t i = 0; i < rects.size(); ++i) EXPECT_FALSE(rects[i].Overlaps(r)) << path << " overlaps " << controls[i];
                rects.push_back(r);
            }
            const RectF jump = Rect("Buttons/Jump"), swap = Rect("Buttons/Swap");
            const float apart = std::max(swap.yMin - jump.yMax, jump.xMin - swap.xMax);
            EXPECT_GE(apart / scale, 100.0f) << "a thumb on jump must not touch swap (" << w << "x" << h << ")";
            // Every control lies on the band along the bottom, and the stage's camera
            // starts above it.
            const RectF band = Rect("Band");
            for (const std::string& path : controls) {
                if (path == "Buttons/Pause") continue;
                EXPECT_LE(Rect(path).yMax, band.yMax + 0.5f) << path << " is on the band";
            }
        }
    }
}

TEST_F(TouchControls, ReferenceFrameShowsEachControlAndOpacityHidesThem) {
    GameObject* camGo = stage.world->CreateGameObject("Main Camera");
    camGo->tag("MainCamera");
    camGo->transform().position({0, 0, -10});
    camGo->AddComponent<Camera>()->backgroundColor = {0.55f, 0.78f, 0.93f, 1.0f};  // a light level sky
    stage.world->Commit();
    stage.Frame();
    auto display = Display::CreateOffscreen(1080, 1920);
    ASSERT_NE(display, nullptr);
    Renderer renderer(*display);
    renderer.presentFrames = false;
    renderer.AddOverlay([this](DrawContext& ctx) { stage.ui->Draw(ctx); }, 0);
    renderer.Render(*stage.world);
    Image frame = renderer.Screenshot();
    auto at = [&](Vector2 s) { return frame.GetPixel(static_cast<int>(s.x), static_cast<int>(kH - s.y)); };

    const char* dir = std::getenv("STICKDUO_SCREENSHOT_DIR");
    if (dir && *dir) {
        std::string error;
        EXPECT_TRUE(renderer.SaveScreenshot(std::filesystem::path(dir) / "kit-hud-controls.png", &error)) << error;
    }
    const Color sky = at({kW * 0.5f, kH * 0.5f});
    EXPECT_GT(sky.b, 0.85f);
    // The stage's view starts at the band's top edge.
    EXPECT_NEAR(Camera::main()->rect.yMin, Rect("Band").yMax / kH, 1e-3f);
    EXPECT_NEAR(Camera::main()->pixelRect().yMax, kH - Rect("Band").yMax, 0.5f);
    // The arrows are white on a darker pad, the jump disc green with a white chevron.
    const RectF left = Rect("Arrows/Left");
    const Color arrow = at({left.center().x, left.center().y});
    EXPECT_GT(arrow.r + arrow.g + arrow.b, 2.8f) << "white arrow";
    const Color padFace = at({left.xMin + 30, left.yMin + 30});
    EXPECT_LT(padFace.r + padFace.g + padFace.b, sky.r + sky.g + sky.b - 0.6f) << "the pad is darker than the sky";
    const RectF jump = Rect("Buttons/Jump");
    const Color disc = at({jump.xMin + jump.width() * 0.15f, jump.center().y});  // left of the chevron
    EXPECT_GT(disc.g, disc.r + 0.2f) << "green jump";
    EXPECT_GT(disc.g, disc.b + 0.1f);

    gui->SetButtonsOpacity(0.0f);
    renderer.Render(*stage.world);
    frame = renderer.Screenshot();
    const Color gone = at({jump.xMin + jump.width() * 0.15f, jump.center().y});
    // The band under the buttons is shaded top to bottom only: a bare spot of it at the
    // same height shows what is left without the button.
    const RectF swapRect = Rect("Buttons/Swap");
    const Color bare = at({swapRect.xMin - 12, jump.center().y});
    EXPECT_NEAR(gone.g, bare.g, 0.02f) << "at opacity 0 the jump button is not drawn";
    EXPECT_NE(stage.ui->SelectableAt(jump.center()), nullptr) << "but it still takes a thumb";

    // The joystick in place of the arrows: a light knob in the middle of a dark ring.
    gui->SetButtonsOpacity(1.0f);
    gui->SetMobileControlsActive(true, MovementControls::Joystick);
    stage.Frame();
    renderer.Render(*stage.world);
    frame = renderer.Screenshot();
    if (dir && *dir) renderer.SaveScreenshot(std::filesystem::path(dir) / "kit-hud-joystick.png");
    const RectF base = Rect("Joystick/Base");
    const Color knob = at(base.center());
    EXPECT_GT(knob.r + knob.g + knob.b, 2.5f);
    const Color ring = at({base.xMin + 40, base.center().y + 60});
    EXPECT_LT(ring.r + ring.g + ring.b, sky.r + sky.g + sky.b - 0.3f);
    const RectF right = Rect("Arrows/Right");
    EXPECT_NEAR(at(right.center()).b, at({right.xMax + 12, right.center().y}).b, 0.02f) << "the arrows are gone";
}

}  // namespace
