#pragma once
// Something that shatters on impact (a pot, a glass pane, a loose rock): on the first
// physical contact of this object's collider with anything (the ground included; trigger
// areas do not count), `breakEffect` moves to the lower-left corner of the collider's
// bounds and plays, `breakSound` plays, and this object's parent (the thing that breaks,
// with its body and picture) is switched off. So the component sits on a child of the
// breaking object, and the burst (kept outside it) outlives it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
struct Collision2D;
class ParticleSystem;
}  // namespace Engine

class DestroyOnCollision : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::ParticleSystem> breakEffect;  // may be empty
    std::string breakSound = "break";                 // "" for none

    void OnEnable() override;
    void OnCollisionEnter2D(const Engine::Collision2D& collision) override;

    bool broken() const { return mBroken; }

private:
    bool mBroken = false;
};
