#pragma once
// A spring: the kit's jump pad (JumpPad.h: a stickman landing on it is launched up at
// jumpForce) with a coil and a top plate that bounce. PlayFXLoXo, bound to the pad's
// jumpEvent in the prefab, squashes the coil (`loxoP1`'s y scale to 0.2) and drops the
// plate (`loxoP2`'s local y to 0.4) in 0.1 s, then bounces both back (scale 1, the
// plate's resting y) in 0.3 s.
#include "platform/engine/Object.h"
#include "platform/kit/bases/JumpPad.h"

namespace Engine {
class GameObject;
}

class LoXo : public Engine::JumpPad {
public:
    // Level data.
    Engine::Ref<Engine::GameObject> loxoP1;  // required: the coil
    Engine::Ref<Engine::GameObject> loxoP2;  // required: the top plate

    static constexpr float kSquashSeconds = 0.1f;
    static constexpr float kBounceSeconds = 0.3f;

    void Awake() override;
    void PlayFXLoXo();

    float startPosYLoxo2() const { return mStartPosYLoxo2; }

private:
    float mStartPosYLoxo2 = 0.0f;
};
