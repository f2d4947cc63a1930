#pragma once
// One arrow pad of the touch controls: while a finger is on it, the player's
// horizontal movement is `value` (-1 the left pad, +1 the right one); when no finger is
// on any pad of that player any more, it goes back to 0. A finger may slide from one
// pad to the other (the pad it is over counts), and a pad held by one finger keeps
// working while another finger taps a button. With two pads held, the one touched last
// wins until it is let go.
//
// Hit test: the pad counts a finger whose point hits, through the UI system's hit
// test, this pad or something below it. The mouse's left button counts as a finger.
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class InputManager;

class TouchAxisPad : public Selectable {
public:
    // Level data.
    float value = -1.0f;
    std::string playerID = "Player1";

    void Update() override;
    void OnDisable() override;

    bool held() const { return mHeld; }

private:
    bool PointerOver() const;
    void SetHeld(bool held);
    static void Publish(const std::string& playerID);

    bool mHeld = false;
    uint64_t mHeldSince = 0;  // press order among pads
};

}  // namespace Engine
