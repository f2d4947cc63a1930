#pragma once
// A tuft of grass that sways when a stickman runs through it: a collider tagged "Player"
// entering the trigger on this object stops this component's routines and plays the
// "impact" animation on track 0 of the skeleton on this object or a child, once, from its
// beginning (each entry starts it again). Without a skeleton nothing happens.
#include "platform/engine/Component.h"

namespace Engine {
class Collider2D;
}  // namespace Engine

class Grass : public Engine::Component {
public:
    static constexpr const char* kImpact = "impact";

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
};
