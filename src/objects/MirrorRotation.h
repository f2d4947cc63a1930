#pragma once
// The slider knob that turns a mirror: every frame its local x is held within [-1, 1]
// (y and z untouched) and `connectMirror` is set to the angle -(x × angleLimit) degrees,
// so the knob's travel along its slot sweeps the mirror between +angleLimit (knob at the
// left end) and -angleLimit (at the right end). Held at an end, the knob's body stops
// there too. The knob starts at local x `startPosition`. While the mirror turns it ticks (`tickSFX`) once every kTickDegrees.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class Mirror;

class MirrorRotation : public Engine::Component {
public:
    static constexpr float kTickDegrees = 5.0f;

    // Level data.
    Engine::Ref<Mirror> connectMirror;  // the mirror it turns (required)
    float angleLimit = 30.0f;                      // degrees at either end of the slot
    float startPosition = 0.0f;                    // the knob's local x when the level starts, -1 .. 1
    std::string tickSFX = "mirror_tick";           // "" for none

    void Awake() override;
    void Start() override;
    void Update() override;

    // The angle it holds the mirror at for its knob's place now, degrees.
    float MirrorAngle() const;

private:
    float mTickedAt = 0.0f;
};
