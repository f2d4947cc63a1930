#pragma once
// The tutorial tests' stage: the level tests' stage (the game's systems, the store, the
// services) loading the scenes of tests/fixtures/tutorials, with the shipped prefabs, and
// a few looks at the HUD controls and the overlay by path.
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelStage.h"
#include "platform/kit/gui/TouchAxisPad.h"
#include "platform/kit/gui/TouchButton.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace TutorialTest {

namespace fs = std::filesystem;

inline constexpr const char* kLeft = "/LevelSystems/Controls/Arrows/Left";
inline constexpr const char* kRight = "/LevelSystems/Controls/Arrows/Right";
inline constexpr const char* kSwap = "/LevelSystems/Controls/Buttons/Swap";
inline constexpr const char* kJump = "/LevelSystems/Controls/Buttons/Jump";
inline constexpr const char* kCamera = "/LevelSystems/Controls/Buttons/Camera";
inline constexpr const char* kPause = "/LevelSystems/HUD/PauseButton";
inline constexpr const char* kLock = "/Tutorial/Lock";
inline constexpr const char* kCaption = "/Tutorial/Guide/Caption";
inline constexpr const char* kCaptionCamera = "/Tutorial/Guide/CaptionCamera";
inline constexpr const char* kCaptionSwap = "/Tutorial/Guide/CaptionSwap";
inline constexpr const char* kHand = "/Tutorial/Guide/Hand";
inline constexpr const char* kSwapHand = "/Tutorial/Guide/SwapHand";
inline const std::vector<std::string> kControls = {kLeft, kRight, kSwap, kJump, kCamera};

inline const fs::path& Assets() { return LevelTest::FixtureAssets("tutorials"); }

struct Stage : LevelTest::Stage {
    Stage() { UseGame(Assets()); }

    // Switched on itself (a key press makes the GUIManager hide the controls' groups for
    // the keyboard; what the tutorial shows is the controls' own flag).
    bool Shown(const std::string& path) const {
        Engine::GameObject* go = Find(path);
        return go && go->activeSelf();
    }
    // The HUD controls shown now, of kControls.
    std::vector<std::string> ShownControls() const {
        std::vector<std::string> out;
        for (const auto& c : kControls)
            if (Shown(c)) out.push_back(c);
        return out;
    }
    // The centre of a UI element in screen points (pixels, y up).
    Engine::Vector2 Centre(const std::string& path) const {
        Engine::Vector3 c = Get<Engine::RectTransform>(path)->WorldCenter();
        return {c.x, c.y};
    }
    // The hand's tip in screen points.
    Engine::Vector2 HandAt(const std::string& hand = kHand) const {
        Engine::Vector3 p = Find(hand)->transform().position();
        return {p.x, p.y};
    }
    // A finger tap on a control's centre through the UI's hit test (so the lock's dim,
    // when shown, takes it), held for one frame.
    void TapOn(const std::string& path) { Tap(Centre(path)); }
    // A finger held on a pad for `frames` frames and lifted (pads read the input system's
    // pointers; those come top-left first).
    void HoldPad(const std::string& path, int frames = 3) {
        const Engine::Vector2 c = Centre(path);
        input.PointerDown(c.x, ui->screenSize().y - c.y);
        Frames(frames);
        input.PointerUp(c.x, ui->screenSize().y - c.y);
        Frame();
    }
    // A real key going down and up on the keyboard, one frame each.
    void Key(SDL_Scancode key) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.scancode = key;
        input.HandleEvent(e);
        Frame();
        e.type = SDL_KEYUP;
        input.HandleEvent(e);
        Frame();
    }
    // A real finger (SDL's touch events) going down and up at a screen point (pixels, y
    // up), one frame each: what the on-screen controls follow.
    void Touch(Engine::Vector2 screenPoint) {
        SDL_Event e{};
        e.type = SDL_FINGERDOWN;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = 41;
        e.tfinger.x = screenPoint.x / ui->screenSize().x;
        e.tfinger.y = 1.0f - screenPoint.y / ui->screenSize().y;
        input.HandleEvent(e);
        Frame();
        e.type = SDL_FINGERUP;
        input.HandleEvent(e);
        Frame();
    }
    // The mouse's left button pressed and released at a screen point, one frame each.
    void MouseClick(Engine::Vector2 screenPoint) {
        SDL_Event e{};
        e.type = SDL_MOUSEBUTTONDOWN;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(screenPoint.x);
        e.button.y = static_cast<int>(ui->screenSize().y - screenPoint.y);
        input.HandleEvent(e);
        Frame();
        e.type = SDL_MOUSEBUTTONUP;
        input.HandleEvent(e);
        Frame();
    }
    // A button of a game controller (pad 3, adopted on first use) down and up, one frame each.
    void PadButton(SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 3;
        e.cbutton.button = static_cast<Uint8>(button);
        input.HandleEvent(e);
        Frame();
        e.type = SDL_CONTROLLERBUTTONUP;
        input.HandleEvent(e);
        Frame();
    }
    // Which selectable a finger at the control's centre would press (nullptr: the dim
    // or nothing takes it).
    Engine::Selectable* PressedBy(const std::string& path) { return ui->SelectableAt(Centre(path)); }
};

}  // namespace TutorialTest
