#pragma once
// An on-screen stick for horizontal movement: a finger that goes down on its base
// drags the knob (a child) up to `radius` canvas units from the centre; the player's
// horizontal movement is the knob's x offset / radius (0 inside deadZone, then
// rescaled so the dead zone's edge is 0). Letting go puts the knob back and the
// movement to 0.
#include <climits>
#include <cstdint>
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Selectable.h"

namespace Engine {

class RectTransform;

class TouchJoystick : public Selectable {
public:
    // Level data.
    Ref<RectTransform> knob;
    float radius = 120.0f;   // canvas units
    float deadZone = 0.15f;  // share of the radius
    std::string playerID = "Player1";

    void Update() override;
    void OnDisable() override;

    float horizontal() const { return mValue; }
    bool held() const { return mPointer != kNone; }

private:
    static constexpr int64_t kNone = INT64_MIN;
    void Release();

    int64_t mPointer = kNone;
    float mValue = 0.0f;
};

}  // namespace Engine
