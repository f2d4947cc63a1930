#pragma once
// An on-screen button that presses an input action of one player ("Jump", "Swap",
// "Camera") on that player's InputManager: held while at least one finger that went
// down on it stays down (several fingers may hold it; it lets go with the last), so
// it works while another finger holds a pad.
//
// Pressed first time: onPressedFirstTime runs once in the button's life, on the first
// press of it on screen or the first press of its action from the keyboard, a gamepad
// or anything else that reaches the player's InputManager, whichever comes first, and
// also while the button is hidden (tutorials wait for it).
//
// A button that is disabled or hidden while held lets go of its action.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class InputManager;

class TouchButton : public Selectable {
public:
    // Level data.
    std::string actionName = "Jump";
    std::string playerID = "Player1";

    std::vector<std::function<void()>> onPressedFirstTime;
    std::vector<std::function<void()>> onPressed;   // every press on screen
    std::vector<std::function<void()>> onReleased;  // its last finger up

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OnPointerDown() override;
    void OnPointerUp() override;

    bool held() const { return mFingers > 0; }
    bool pressedOnce() const { return mPressedOnce; }
    // Listens for its action's presses on the player's InputManager (done at start and
    // by the GUIManager each frame, so a manager made later is found); no-op when
    // already listening to the live one.
    void Subscribe();

protected:
    virtual void Press();
    virtual void Release();
    InputManager* inputManager() const;

private:
    void FirePressedFirstTime();

    int mFingers = 0;
    bool mPressedOnce = false;
    Ref<InputManager> mSubscribedTo;
};

}  // namespace Engine
