#pragma once
// Fits a fan's air effects to its air column once, when the fan is created (SetSize):
// with (ox, oy) the column's offset and (w, h) its size in the fan's local space,
// - particleSystem1, the body of air, moves to (ox, oy) (keeping its z) and its one
//   particle takes the column's size: w across, h high;
// - particleSystem2 (fast streaks) lives 0.4 k to 0.65 k s and particleSystem3 (slow
//   motes) 1.5 k to 3 k s, k = h / 13.5, so what rises at the prefab's speeds reaches
//   the top of a column of any height;
// - the streaks' and motes' emitters, when boxes, span the column's width (w) under its
//   middle (ox), so a wider column is filled across.
// Every effect may be left out; the column may not (a scene naming none fails to load).
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace Engine

class Fan : public Engine::Component {
public:
    // Level data.
    Engine::Ref<Engine::BoxCollider2D> boxCollider2D;     // the air column (required)
    Engine::Ref<Engine::ParticleSystem> particleSystem1;  // the body of air
    Engine::Ref<Engine::ParticleSystem> particleSystem2;  // fast streaks
    Engine::Ref<Engine::ParticleSystem> particleSystem3;  // slower motes

    // The height of column the prefab's particle speeds are made for, units.
    static constexpr float kReferenceHeight = 13.5f;

    void Awake() override;

private:
    void SetSize();
};
